/*
 * Checks conversion between UTF-8 bytes and UTF-32 code points, and the repair of malformed text.
 * Valid cases run through Encode and Decode with one table, so the two must be exact inverses
 * there. Invalid input does not fail: it turns into replacement characters, whose number the
 * tables pin down.
 */
#include "platform/engine/data/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr char32_t R = Utf8::kReplacement;

TEST(Utf8, EncodesEachSequenceLength) {
  struct Case {
    char32_t codePoint;
    std::string bytes;
  };
  // The rows sit on the edges where the sequence length changes: 0x7F takes one byte and 0x80 two,
  // 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
  const std::vector<Case> cases = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::Encode(std::u32string(1, c.codePoint)), c.bytes) << std::hex << static_cast<std::uint32_t>(c.codePoint);
    EXPECT_EQ(Utf8::Decode(c.bytes), std::u32string(1, c.codePoint)) << std::hex << static_cast<std::uint32_t>(c.codePoint);
  }
  // The explicit length 3 keeps the embedded zero; without it both literals would end after "a".
  EXPECT_EQ(Utf8::Encode(std::u32string(U"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8, EncodesNonScalarValuesAsReplacement) {
  EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0xDFFF, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, DecodesEachIllFormedPartAsOneReplacement) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // A well-formed but cut-off prefix becomes one replacement: E2 82 gives one. Where the second
  // byte is not allowed after the lead, as in E0 80 AF, the bytes are replaced singly, giving
  // three.
  const std::vector<Case> cases = {
      {"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
      {"two stray continuations", "\x80\xBF", {R, R}},
      {"overlong lead C0", "\xC0\xAF", {R, R}},
      {"overlong lead C1", "\xC1\xBF", {R, R}},
      {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
      {"overlong four-byte", "\xF0\x80\x80\xAF", {R, R, R, R}},
      {"surrogate D800", "\xED\xA0\x80", {R, R, R}},
      {"surrogate DFFF", "\xED\xBF\xBF", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"lead F5", "\xF5\x80", {R, R}},
      {"lead FF", "\xFF", {R}},
      {"truncated two-byte at end", "a\xC3", {U'a', R}},
      {"truncated three-byte at end", "\xE2\x82", {R}},
      {"truncated four-byte at end", "\xF0\x9F\x98", {R}},
      {"truncated before ASCII", "\xE2\x82" "A", {R, U'A'}},
      {"truncated before a new lead", "\xF0\x9F\xC3\xA9", {R, 0xE9}},
      {"valid around invalid", "\xC3\xA9\xFF\xC3\xA9", {0xE9, R, 0xE9}},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
}

TEST(Utf8, SanitizeKeepsWellFormedTextAndRepairsTheRest) {
  const std::string good = "caf\xC3\xA9 \xF0\x9F\x98\x80";
  EXPECT_EQ(Utf8::Sanitize(good), good);
  // The literal is split because a hex escape would otherwise take the following "b" as another
  // digit.
  EXPECT_EQ(Utf8::Sanitize("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8::Sanitize(""), "");
}

}  // namespace
}  // namespace engine
