#pragma once
// Themed colours: an image, a sprite or a text takes its colour once, at its first frame, from
// the published theme's accent table (useAccent) or from a fixed shared colour (mobileColour).
// A missing theme, a short table or an empty colour keeps the authored colour, with a warning.
// wexloColour is authored for the web-portal build and not read here.
#include <memory>

#include "game/meta/themes/themes_so.h"
#include "platform/engine/core.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"

namespace zorp::theme_colours {

class ThemeColourBase : public engine::Component {
 public:
  // --- scene data ---
  bool useAccent = false;
  ThemeColours themeColour = ThemeColours::Accent_0;
  std::shared_ptr<orvan::SharedColorValuesSO> wexloColour;
  std::shared_ptr<orvan::SharedColorValuesSO> mobileColour;

 protected:
  virtual void SetColour(engine::Color colour) = 0;
  void Start() override;
};

class ThemeColourImage : public ThemeColourBase {
 protected:
  void Awake() override { _image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>()); }
  void SetColour(engine::Color colour) override;

 private:
  engine::Ref<engine::ui::Image> _image;
};

class ThemeColourSpriteRenderer : public ThemeColourBase {
 protected:
  void Awake() override {
    _spriteRenderer = engine::Ref<engine::render::SpriteRenderer>(GetComponent<engine::render::SpriteRenderer>());
  }
  void SetColour(engine::Color colour) override;

 private:
  engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
};

class ThemeColourText : public ThemeColourBase {
 protected:
  void Awake() override { _text = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>()); }
  void SetColour(engine::Color colour) override;

 private:
  engine::Ref<engine::ui::Text> _text;
};

}  // namespace zorp::theme_colours
