/*
 * SetShown and SetSprite both end in Apply, which works out the enabled state afresh from the
 * stored flag and the current sprite, so they may come in either order. Find does not run Apply,
 * so the renderer keeps its own state until one of them is called.
 */
#include "game/meta/customisation/sprite_slot.h"

namespace zorp::customisation {

void SpriteSlot::Find(engine::GameObject& object) {
  renderer_ = engine::Ref<engine::render::SpriteRenderer>(object.GetComponent<engine::render::SpriteRenderer>());
  // At most one of the two references is set, so an image beside a sprite renderer is left alone.
  image_ = renderer_ ? engine::Ref<engine::ui::Image>()
                     : engine::Ref<engine::ui::Image>(object.GetComponent<engine::ui::Image>());
}

void SpriteSlot::SetShown(bool shown) {
  shown_ = shown;
  Apply();
}

void SpriteSlot::SetSprite(const engine::render::SpritePtr& sprite) {
  if (renderer_) renderer_->sprite = sprite;
  // A null sprite becomes an empty key, which Apply reads as nothing to draw.
  if (image_) image_->sprite = sprite ? sprite->key : "";
  Apply();
}

void SpriteSlot::SetColor(engine::Color color) {
  if (renderer_) renderer_->color = color;
  if (image_) image_->color = color;
}

engine::Color SpriteSlot::color() const {
  if (renderer_) return renderer_->color;
  if (image_) return image_->color;
  return engine::Color::White();
}

std::string SpriteSlot::spriteKey() const {
  if (renderer_ && renderer_->sprite) return renderer_->sprite->key;
  if (image_) return image_->sprite;
  return "";
}

void SpriteSlot::Apply() {
  if (renderer_) renderer_->SetEnabled(shown_);
  if (image_) image_->SetEnabled(shown_ && !image_->sprite.empty());
}

}  // namespace zorp::customisation
