/*
 * Start chooses the colour and passes it to the virtual SetColour, which writes it to the
 * component that the subclass looked up in Awake. If that component is absent, the write is
 * skipped silently.
 */
#include "game/meta/themes/theme_colour.h"

#include "platform/engine/base/log.h"

namespace zorp::theme_colours {

void ThemeColourBase::Start() {
  if (useAccent) {
    // mobileColour is no fallback here: when the accent is missing, the return below still ends
    // the step.
    if (const auto colour = ThemesSO::GetColour(themeColour)) SetColour(*colour);
    return;
  }
  if (mobileColour)
    SetColour(mobileColour->ColorValue());
  else
    engine::Log::Warning("Themed colour of \"" + name() + "\" has no colour; the authored one stays");
}

void ThemeColourImage::SetColour(engine::Color colour) {
  if (auto* image = _image.Get()) image->color = colour;
}

void ThemeColourSpriteRenderer::SetColour(engine::Color colour) {
  if (auto* renderer = _spriteRenderer.Get()) renderer->color = colour;
}

void ThemeColourText::SetColour(engine::Color colour) {
  if (auto* text = _text.Get()) text->color = colour;
}

}  // namespace zorp::theme_colours
