#pragma once
// Rich text: a small markup for labels. <b>, <i>, <color=#RRGGBB[AA] or a name>, <size=N> and
// their closing tags, and inline sprites <sprite name=X>. Anything else, a closing tag without
// its opening one, and a malformed value, is shown as written.
//
// Text from another player or the network must be shown with rich text off: then every
// character, tags included, is literal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/color.h"

namespace engine::ui {

// A stretch of text with one style, or one inline sprite (sprite set, text empty).
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  std::optional<float> size;
  std::string sprite;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Largest size a <size> tag may ask for; larger values are taken literally.
inline constexpr float kMaxRichTextSize = 512.0f;

std::vector<TextRun> ParseRichText(std::string_view text, bool richText);

// The characters that would be shown, without markup.
std::string VisibleText(const std::vector<TextRun>& runs);

}  // namespace engine::ui
