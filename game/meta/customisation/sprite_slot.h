#pragma once
// SpriteSlot: the one renderer an outfit sprite is drawn with, found on an object: a sprite
// renderer in the world (the match characters) or a UI image (the menus and the dressing room).
// An image without a sprite would draw a plain rectangle, so it stays off until it has one.
#include "platform/engine/core.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"

namespace zorp::customisation {

class SpriteSlot {
 public:
  // Caches the renderer of `object` (a sprite renderer first, else an image).
  void Find(engine::GameObject& object);
  bool found() const { return renderer_ || image_; }

  void SetShown(bool shown);
  bool shown() const { return shown_; }
  void SetSprite(const engine::render::SpritePtr& sprite);
  void SetColor(engine::Color color);
  engine::Color color() const;
  // The key of the sprite drawn, empty for none.
  std::string spriteKey() const;

 private:
  void Apply();

  engine::Ref<engine::render::SpriteRenderer> renderer_;
  engine::Ref<engine::ui::Image> image_;
  bool shown_ = true;
};

}  // namespace zorp::customisation
