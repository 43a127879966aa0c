#pragma once
// MeshRenderer: draws its mesh, a flat shape given by a sprite (this renderer draws in 2D), with
// an array of materials, one per slot. The first slot shades the shape; the others ride along
// for whoever reads them (a piece of a set takes the set's array). Switched off with the
// component's enabled flag, like every renderer.
#include <memory>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine::render {

class MeshRenderer : public Renderer {
 public:
  SpritePtr mesh;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
  // Also makes the first slot the renderer's shared material (none for an empty array).
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  void CollectQuads(std::vector<WorldQuad>& out) override;

 private:
  std::vector<std::shared_ptr<Material>> sharedMaterials_;
};

}  // namespace engine::render
