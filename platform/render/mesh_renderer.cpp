/*
 * Turns the sprite into one textured quad and keeps the first material slot in step with the base
 * renderer's shared material.
 */
#include "platform/render/mesh_renderer.h"

namespace engine::render {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  sharedMaterials_ = std::move(materials);
  SetSharedMaterial(sharedMaterials_.empty() ? nullptr : sharedMaterials_.front());
}

void MeshRenderer::CollectQuads(std::vector<WorldQuad>& out) {
  if (!mesh || !mesh->texture) return;
  WorldQuad quad;
  // A raw pointer: the mesh must keep its texture alive while the quad is in use.
  quad.texture = mesh->texture.get();
  quad.source = mesh->rect;
  quad.corners = PlaceRectangle(transform(), mesh->WorldSize(), mesh->pivot);
  out.push_back(quad);
}

}  // namespace engine::render
