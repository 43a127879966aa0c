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

void TextImageModifier::SetText(const std::string& txt) {
  if (!text) return;
  text->SetText(txt);
  if (resizeTextRectToFit) text->rectTransform().SetSizeDelta({text->preferredWidth(), text->preferredHeight()});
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

}  // namespace orvan
