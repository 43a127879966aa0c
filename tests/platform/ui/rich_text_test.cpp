/*
 * Checks two stages of rich text: ParseRichText turns a string into styled runs, and LayoutLines
 * places those runs on lines of limited width. The parsing tests compare whole run lists built by
 * two small helpers, with markup both on and off. The layout test feeds parsed runs through
 * estimated metrics, so its widths follow from character counts alone.
 */
#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"
#include "platform/ui/text_metrics.h"

namespace engine::ui {
namespace {

// An omitted colour or size stays nullopt, so the expected run carries no override for it.
TextRun Styled(std::string text, bool bold = false, bool italic = false, std::optional<Color> color = std::nullopt,
            std::optional<float> size = std::nullopt) {
  TextRun run;
  run.text = std::move(text);
  run.bold = bold;
  run.italic = italic;
  run.color = color;
  run.size = size;
  return run;
}

TextRun Sprite(std::string name) {
  TextRun run;
  run.sprite = std::move(name);
  return run;
}

TEST(RichText, ParsesStylesSpritesAndKeepsWhatIsNotMarkup) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
  };
  // Rejected markup stays in the surrounding text as one run: "a</b>" gives a single run, not "a"
  // plus a leftover tag.
  const std::vector<Case> cases = {
      {"plain", "hello", {Styled("hello")}},
      {"bold", "a<b>b</b>c", {Styled("a"), Styled("b", true), Styled("c")}},
      {"nested", "<b><i>x</i>y</b>", {Styled("x", true, true), Styled("y", true)}},
      {"hex colour", "<color=#FF0000>r</color>", {Styled("r", false, false, Color::Red())}},
      {"named colour", "<color=blue>b</color>!", {Styled("b", false, false, Color::Blue()), Styled("!")}},
      {"size", "<size=30>big</size>", {Styled("big", false, false, std::nullopt, 30.0f)}},
      {"sprite", "x<sprite name=coin>y", {Styled("x"), Sprite("coin"), Styled("y")}},
      {"quoted sprite", "<sprite name=\"coin\">", {Sprite("coin")}},
      {"unknown tag", "<u>x</u>", {Styled("<u>x</u>")}},
      {"closer without opener", "a</b>", {Styled("a</b>")}},
      {"unclosed bracket", "a<b", {Styled("a<b")}},
      {"bad colour", "<color=#12>x", {Styled("<color=#12>x")}},
      {"size too large", "<size=100000>x", {Styled("<size=100000>x")}},
      {"size not a number", "<size=big>x", {Styled("<size=big>x")}},
      {"unclosed style runs to the end", "<b>x", {Styled("x", true)}},
      {"less-than sign", "1 < 2", {Styled("1 < 2")}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, true), c.runs) << c.name;
}

TEST(RichText, OffShowsEveryTagLiterally) {
  const std::string text = "<b>bold</b> <sprite name=x>";
  EXPECT_EQ(ParseRichText(text, false), std::vector<TextRun>{Styled(text)});
  EXPECT_EQ(VisibleText(ParseRichText(text, false)), text);
  // The sprite adds no visible text, but the space before it survives.
  EXPECT_EQ(VisibleText(ParseRichText(text, true)), "bold ");
  EXPECT_TRUE(ParseRichText("", false).empty());
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
  const EstimatedTextMetrics metrics;  // 5 pixels per character at size 10
  auto widths = [&](const std::string& text, float wrap) {
    std::vector<std::string> lines;
    for (const TextLine& line : LayoutLines(ParseRichText(text, false), 10, wrap, metrics)) {
      std::string s;
      // Takes only the first byte of each piece, so a full line such as "aaa bbb" comes back only
      // if layout emits one piece per character.
      for (const PlacedPiece& p : line.pieces) s += static_cast<char>(p.text.empty() ? '#' : p.text[0]);
      lines.push_back(s);
    }
    return lines;
  };
  EXPECT_EQ(widths("aaa bbb", 1000), std::vector<std::string>{"aaa bbb"});
  // Four characters at 5 pixels fill the 20 exactly, so the space stays on the first line. The
  // extra parentheses keep the macro from splitting its arguments at the list's comma.
  EXPECT_EQ(widths("aaa bbb", 20), (std::vector<std::string>{"aaa ", "bbb"}));
  EXPECT_EQ(widths("aaaaaa", 20), (std::vector<std::string>{"aaaa", "aa"}));
  EXPECT_EQ(widths("a\nb", 1000), (std::vector<std::string>{"a", "b"}));
  const auto lines = LayoutLines(ParseRichText("ab", true), 10, 1000, metrics);
  EXPECT_FLOAT_EQ(lines[0].width, 10);
  EXPECT_FLOAT_EQ(lines[0].height, 12);
}

}  // namespace
}  // namespace engine::ui
