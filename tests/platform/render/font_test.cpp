/*
 * Checks how a font turns UTF-8 text into placed glyphs and how it caches their pictures. Layout
 * fills the cache as a side effect, so the tests read the cached count after each call. Failures
 * to open a file and a full cache are observed through a log sink that must exist before the call
 * under test.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/data/utf8.h"

namespace engine::render {
namespace {

class FontTest : public ::testing::Test {
 protected:
  // Opened while the fixture is constructed; the fatal assertion in SetUp then skips the test body
  // when it is null, so the tests may use it unchecked.
  std::shared_ptr<Font> font = Font::Open(Font::kDefaultPath, 32);
  void SetUp() override { ASSERT_TRUE(font) << "DejaVuSans from fonts-dejavu-core is required"; }
};

TEST_F(FontTest, GlyphsAreRenderedOnceAndReused) {
  const TextLayout first = font->Layout("Hello", TextAlignment::Left);
  EXPECT_EQ(first.glyphs.size(), 5u);
  EXPECT_EQ(font->cachedGlyphCount(), 4u) << "H, e, l, o";
  const TextLayout again = font->Layout("hole", TextAlignment::Left);
  EXPECT_EQ(font->cachedGlyphCount(), 5u) << "only h is new";
  EXPECT_EQ(first.glyphs[2].sprite, first.glyphs[3].sprite) << "both l share one cached picture";
  // The glyph picture really holds ink.
  const SpritePtr& h = first.glyphs[0].sprite;
  // Counts pixels more than half opaque. The sprite's rect is an area within its texture, so its
  // offset is added to each coordinate.
  int ink = 0;
  for (int y = 0; y < h->rect.height; ++y)
    for (int x = 0; x < h->rect.width; ++x) ink += h->texture->image().GetPixel(h->rect.x + x, h->rect.y + y).a > 128;
  EXPECT_GT(ink, 20);
}

TEST_F(FontTest, LayoutAlignsLinesAroundTheAnchor) {
  // The line break makes no glyph: indices 0 and 1 are the first line, and 2 starts the second.
  // Layout y grows downwards.
  const TextLayout left = font->Layout("ab\nabab", TextAlignment::Left);
  const TextLayout centre = font->Layout("ab\nabab", TextAlignment::Center);
  const TextLayout right = font->Layout("ab", TextAlignment::Right);
  EXPECT_EQ(left.height, 2.0f * font->lineHeight());
  EXPECT_GT(left.glyphs[2].y, left.glyphs[0].y) << "the second line is lower";
  EXPECT_NEAR(left.glyphs[0].x, 0.0f, 2.0f);
  EXPECT_LT(centre.glyphs[0].x, 0.0f);
  EXPECT_LT(centre.glyphs[2].x, centre.glyphs[0].x) << "the longer line starts further left";
  // Even the last glyph starts left of the anchor at 0, since the line ends there.
  EXPECT_LT(right.glyphs[1].x, 0.0f);
  EXPECT_GT(left.width, 0.0f);
}

TEST_F(FontTest, SpacesControlsAndBrokenUtf8AreSafe) {
  // Seven bytes: a, space, control, two ill-formed bytes, space, b. Taking away two spaces and the
  // control leaves four glyphs.
  const TextLayout layout = font->Layout(std::string("a \x01\xff\xfe b", 7), TextAlignment::Left);
  // 'a', two replacement glyphs for the ill-formed bytes, 'b'; the space and control draw nothing.
  EXPECT_EQ(layout.glyphs.size(), 4u);
  EXPECT_TRUE(font->Layout("", TextAlignment::Center).glyphs.empty());
}

TEST(Font, MissingFileGivesNoFontAndAnError) {
  CaptureSink log;
  EXPECT_FALSE(Font::Open("/nonexistent/font.ttf", 20));
  EXPECT_TRUE(log.Contains("Cannot open font '/nonexistent/font.ttf'"));
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

TEST(Font, HostileTextCannotGrowTheGlyphCacheWithoutBound) {
  std::shared_ptr<Font> font = Font::Open(Font::kDefaultPath, 8);
  ASSERT_TRUE(font);
  // Thousands of distinct characters, more of which the face provides than the cache keeps.
  std::u32string text;
  // 0x3000 - 0x21 makes 12255 characters, all passed in a single Layout call.
  for (char32_t c = 0x21; c < 0x3000; ++c) text += c;
  CaptureSink log;
  const TextLayout layout = font->Layout(Utf8::Encode(text), TextAlignment::Left);
  // The count may pass the limit by one entry, but no further however many characters follow.
  EXPECT_LE(font->cachedGlyphCount(), Font::kMaxCachedGlyphs + 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "warned once";
  EXPECT_GT(layout.glyphs.size(), 0u);
}

}  // namespace
}  // namespace engine::render
