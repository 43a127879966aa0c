#pragma once
// SpriteRenderer: draws one sprite at its transform, tinted by color. Animator clips tint it and
// swap its sprite by key.
#include "platform/animation/animation_targets.h"
#include "platform/render/renderer.h"

namespace engine::render {

class SpriteRenderer : public Renderer, public animation::IColorTarget, public animation::ISpriteTarget {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void CollectQuads(std::vector<WorldQuad>& out) override;

  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color value) override { color = value; }
  // An unknown key logs a warning and keeps the current sprite.
  void SetAnimatedSprite(const std::string& spriteKey) override;
};

// SortingGroup: the renderers below it sort as one unit at the group's layer and order.
class SortingGroup : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  std::uint64_t serial() const { return serial_; }

 protected:
  void Awake() override;

 private:
  std::uint64_t serial_ = 0;
};

// SpriteMask: an invisible shape that limits the renderers below it (on its object or its
// children) whose maskInteraction is VisibleInsideMask to the opaque part of its sprite.
class SpriteMask : public Component {
 public:
  SpritePtr sprite;

  // The mask's shape this frame; false when it has no sprite.
  bool Shape(WorldQuad& quad) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
