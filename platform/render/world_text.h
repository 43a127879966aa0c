#pragma once
// WorldText: a line (or lines) of text placed in the world like a sprite. The glyphs come from
// the world's font cache; fontSize is the height of one line in world units. The text block is
// centred vertically on the transform and placed horizontally by its alignment.
#include <string>

#include "platform/animation/animation_targets.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"

namespace engine::render {

class WorldText : public Renderer, public animation::IColorTarget {
 public:
  Color color = Color::White();
  float fontSize = 0.5f;
  TextAlignment alignment = TextAlignment::Center;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void CollectQuads(std::vector<WorldQuad>& out) override;

  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color value) override { color = value; }

 private:
  std::string text_;
  // The laid-out glyphs, redone only when the text or alignment changes.
  std::string laidOutText_;
  TextAlignment laidOutAlignment_ = TextAlignment::Center;
  TextLayout layout_;
  bool hasLayout_ = false;
};

}  // namespace engine::render
