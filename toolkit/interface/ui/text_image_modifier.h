#pragma once
// TextImageModifier: a label with a UI icon; either part is switched off when it has nothing to
// show. The label may resize to fit its text and play a custom reaction when it changes.
// TextSpriteModifier: the same with a world sprite for the icon, without the reaction.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace orvan {

class TextImageModifier : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  bool resizeTextRectToFit = false;
  bool useAnimation = false;
  engine::Ref<CustomAnimation> customAnimation;
  engine::Ref<engine::ui::Image> image;

  // An empty sprite key switches the image off; an empty text switches the label off.
  void SetTextAndImage(const std::string& txt, const std::string& sprite);
  void SetText(const std::string& txt);
  void SetImage(const std::string& sprite);
  void ShowImage(bool show);
  void ShowText(bool show);
};

class TextSpriteModifier : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  bool resizeTextRectToFit = false;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;

  // A null sprite switches the renderer off; an empty text switches the label off.
  void SetTextAndImage(const std::string& txt, engine::render::SpritePtr sprite);
  void SetText(const std::string& txt);
  void SetImage(engine::render::SpritePtr sprite);
  void ShowImage(bool show);
  void ShowText(bool show);
};

// Sets a label's text, resized to its preferred size when asked.
void SetLabel(engine::ui::Text& text, const std::string& txt, bool resizeToFit);

}  // namespace orvan
