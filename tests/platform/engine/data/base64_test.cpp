#include "platform/engine/data/base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string plain;
    std::string encoded;
  };
  const std::vector<Case> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff\xfe", 3), "+//+"},  // the two characters beyond A-Z a-z 0-9
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(c.plain), c.encoded) << c.plain;
    const auto decoded = Base64::Decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded;
    EXPECT_EQ(AsText(*decoded), c.plain) << c.encoded;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

TEST(Base64, RejectsTextOutsideTheStrictForm) {
  const std::vector<std::string> rejected = {
      "Zg",        // missing padding
      "Zg=",       // short padding
      "Zm9v\n",    // line end
      "Zm 9v",     // space inside
      " Zm9v",     // leading space
      "Zm9v====",  // a quartet of padding
      "Z===",      // three padding characters
      "Zg==Zm9v",  // padding before the end
      "Zm=v",      // padding inside a quartet
      "Zm9-",      // URL-safe alphabet
      "Zm9_",
      "Zh==",      // non-zero bits after the last byte
      "Zm9=",
      std::string("Zm\0v", 4),
      "{\"a\":1}",  // plain JSON
  };
  for (const auto& text : rejected) EXPECT_FALSE(Base64::Decode(text)) << text;
}

}  // namespace
}  // namespace engine
