#include "toolkit/interface/ui/text_image_modifier.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace orvan {

void TextImageModifier::SetTextAndImage(const std::string& txt, const std::string& sprite) {
  if (!sprite.empty()) {
    ShowImage(true);
    SetImage(sprite);
  } else {
    ShowImage(false);
  }
  if (txt.empty()) {
    ShowText(false);
    return;
  }
  ShowText(true);
  SetText(txt);
}

void SetLabel(engine::ui::Text& text, const std::string& txt, bool resizeToFit) {
  text.SetText(txt);
  if (resizeToFit) text.rectTransform().SetSizeDelta({text.preferredWidth(), text.preferredHeight()});
}

void TextImageModifier::SetText(const std::string& txt) {
  if (!text) return;
  SetLabel(*text, txt, resizeTextRectToFit);
  if (useAnimation && customAnimation) customAnimation->PlayCustomAnimation();
}

void TextImageModifier::SetImage(const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void TextImageModifier::ShowImage(bool show) {
  if (image) image->gameObject().SetActive(show);
}

void TextImageModifier::ShowText(bool show) {
  if (text) text->gameObject().SetActive(show);
}

// ---- TextSpriteModifier ----

void TextSpriteModifier::SetTextAndImage(const std::string& txt, engine::render::SpritePtr sprite) {
  if (sprite) {
    ShowImage(true);
    SetImage(std::move(sprite));
  } else {
    ShowImage(false);
  }
  if (txt.empty()) {
    ShowText(false);
    return;
  }
  ShowText(true);
  SetText(txt);
}

void TextSpriteModifier::SetText(const std::string& txt) {
  if (text) SetLabel(*text, txt, resizeTextRectToFit);
}

void TextSpriteModifier::SetImage(engine::render::SpritePtr sprite) {
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

void TextSpriteModifier::ShowImage(bool show) {
  if (spriteRenderer) spriteRenderer->gameObject().SetActive(show);
}

void TextSpriteModifier::ShowText(bool show) {
  if (text) text->gameObject().SetActive(show);
}

}  // namespace orvan
