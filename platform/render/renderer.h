#pragma once
// Renderer: the base of every component that puts pictures in the world (sprites, text,
// particles, trails). A renderer gives the frame its quads in world space; the cameras sort,
// project and draw them.
//
// Sorting, back to front: sorting layer (list order), sorting order, then distance from the
// camera (farther first), then the order renderers were created in. Renderers below a
// SortingGroup sort as one unit at the group's place and among themselves inside it.
//
// Subclasses that override OnEnable or OnDisable call the base versions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/render/material.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/sprite.h"

namespace engine::render {

enum class SpriteMaskInteraction {
  None,               // masks do not affect this renderer
  VisibleInsideMask,  // shows only inside the nearest SpriteMask on its object or a parent
};

// One textured quad in world space.
struct WorldQuad {
  const Texture* texture = nullptr;
  PixelRect source;
  std::array<Vector3, 4> corners{};  // where the source's top-left, top-right, bottom-right, bottom-left go
  Color color = Color::White();
  Color emission = Color::Clear();
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // The material as assigned (may be shared by many renderers), or null for the default.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on first use ("<name> (Instance)"); later
  // changes affect this renderer only.
  Material& material();

  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  bool HasPropertyBlock() const { return !propertyBlock_.Empty(); }

  // This frame's quads, in the renderer's own drawing order.
  virtual void CollectQuads(std::vector<WorldQuad>& out) = 0;
  // Applies the material and property block (colour, alpha, emission, main texture) to a quad.
  void Shade(WorldQuad& quad) const;

  std::uint64_t serial() const { return serial_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
  MaterialPropertyBlock propertyBlock_;
  std::uint64_t serial_ = 0;
};

// World corners of a size x height rectangle placed by pivot on transform, mirrored about the
// pivot on the flipped axes. Order: top-left, top-right, bottom-right, bottom-left.
std::array<Vector3, 4> PlaceRectangle(const Transform& transform, Vector2 size, Vector2 pivot, bool flipX = false,
                                      bool flipY = false, Vector2 offset = {});

}  // namespace engine::render
