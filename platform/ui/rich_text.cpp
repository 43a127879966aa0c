/*
 * Turns label markup into a flat list of styled runs in one pass from left to right. Run cuts out
 * what stands between '<' and the next '>' and offers it to Tag, which changes the style stacks,
 * adds a sprite run, or refuses; refused text goes to Append as ordinary characters. Append stamps
 * characters with the style on top of the stacks and joins them to the previous run when the
 * styles agree. A tag left open applies to the end of the text.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::ui {

namespace {

std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {
      {"red", Color::Red()},         {"green", Color::Green()},   {"blue", Color::Blue()},
      {"white", Color::White()},     {"black", Color::Black()},   {"yellow", Color::Yellow()},
      {"cyan", Color::Cyan()},       {"magenta", Color::Magenta()}, {"grey", Color::Gray()},
      {"gray", Color::Gray()},       {"orange", Color(1.0f, 0.5f, 0.0f)}, {"purple", Color(0.5f, 0.0f, 0.5f)},
  };
  for (const Named& n : kNames) {
    if (name == n.name) return n.color;
  }
  return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  // The length check keeps a single quote character from counting as both the opening and the
  // closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<Color> ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    const size_t digits = value.size() - 1;
    if (digits != 6 && digits != 8) return std::nullopt;
    return Color::FromHex(value);
  }
  return NamedColor(value);
}

std::optional<float> ParseSize(std::string_view value) {
  value = Unquote(value);
  float size = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value must be consumed, so "12px" is refused rather than read as 12.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  // from_chars also accepts "inf" and "nan", hence the finite check before the range is tested.
  if (!std::isfinite(size) || size <= 0.0f || size > kMaxRichTextSize) return std::nullopt;
  return size;
}

// One parse: a style stack per tag kind, so tags may nest; unmatched closers are literal.
class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const size_t close = text.find('>', i + 1);
        if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Only one character is taken as literal before the search goes on, so in "<<b>x" the first
      // '<' is shown and "<b>" still works as a tag. Stepping by bytes does not split UTF-8
      // characters between runs, because no byte of a multi-byte character equals '<'.
      Append(text.substr(i, 1));
      ++i;
    }
    return std::move(runs_);
  }

 private:
  // False means "show as written", so a refusal must leave the stacks and runs untouched; values
  // are therefore checked before anything is pushed.
  bool Tag(std::string_view tag) {
    if (tag == "b") return Push(bold_, true);
    if (tag == "i") return Push(italic_, true);
    if (tag == "/b") return Pop(bold_);
    if (tag == "/i") return Pop(italic_);
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    if (tag.starts_with("color=")) {
      const auto color = ParseColor(tag.substr(6));
      return color && Push(colors_, *color);
    }
    if (tag.starts_with("size=")) {
      const auto size = ParseSize(tag.substr(5));
      return size && Push(sizes_, *size);
    }
    if (tag.starts_with("sprite name=")) {
      const std::string_view name = Unquote(tag.substr(12));
      if (name.empty() || name.find_first_of(" \"'<>") != std::string_view::npos) return false;
      // A sprite takes the current style, so an enclosing colour or size is recorded on its run as
      // well.
      TextRun run = Style();
      run.sprite = std::string(name);
      runs_.push_back(std::move(run));
      return true;
    }
    return false;
  }

  template <class T>
  static bool Push(std::vector<T>& stack, T value) {
    stack.push_back(value);
    return true;
  }
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  // The innermost colour and size win, and closing one brings back the one around it: in
  // "<color=red>a<color=blue>b</color>c" the c is red again. Nested bold needs as many closers as
  // openers.
  TextRun Style() const {
    TextRun run;
    run.bold = !bold_.empty();
    run.italic = !italic_.empty();
    if (!colors_.empty()) run.color = colors_.back();
    if (!sizes_.empty()) run.size = sizes_.back();
    return run;
  }

  void Append(std::string_view characters) {
    TextRun style = Style();
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      // The sprite check stops text from being added to a sprite's run, which must keep its text
      // empty. Tags around nothing leave no trace: "a<b></b>c" gives one run, "ac".
      if (last.sprite.empty() && last.bold == style.bold && last.italic == style.italic && last.color == style.color &&
          last.size == style.size) {
        last.text += characters;
        return;
      }
    }
    style.text = std::string(characters);
    runs_.push_back(std::move(style));
  }

  // Separate stacks let tags overlap without nesting: in "<b><i>x</b>y</i>" the y is italic but no
  // longer bold.
  std::vector<bool> bold_;
  std::vector<bool> italic_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
  if (!richText) {
    if (text.empty()) return {};
    TextRun run;
    run.text = std::string(text);
    return {run};
  }
  return Parser().Run(text);
}

std::string VisibleText(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& run : runs) out += run.text;
  return out;
}

}  // namespace engine::ui
