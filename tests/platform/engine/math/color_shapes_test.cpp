/*
 * Pins down the edge behaviour of the colour, rectangle, box and vector value types. The colour
 * tests go between float channels, bytes, hex text and HSV, so rounding and clamping are checked
 * along the way. The shape tests fix which borders count as inside, and the vector tests cover
 * limits, zero-length input and conversion between two and three dimensions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/math/bounds.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"

namespace engine {
namespace {

TEST(ColorTest, ParsesHexAndRejectsEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    Color32 expected;
  };
  // Six digits imply alpha 255 and eight supply it, in either letter case. "# FF800" has the right
  // length but a space in place of a digit, so checking the length alone would not reject it.
  const Case cases[] = {
      {"#FF8000", true, {255, 128, 0, 255}}, {"#ff800040", true, {255, 128, 0, 64}}, {"#000000", true, {0, 0, 0, 255}},
      {"FF8000", false, {}},                 {"#FF800", false, {}},                  {"#GG8000", false, {}},
      {"#FF8000A", false, {}},               {"", false, {}},                        {"# FF800", false, {}},
  };
  for (const Case& c : cases) {
    const auto parsed = Color::FromHex(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(Color32(*parsed), c.expected) << c.text;
    }
  }
  // 0.5 * 255 = 127.5 rounds up to 128, hex 80, and 0.25 * 255 = 63.75 rounds to 64, hex 40.
  EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHex(), "#FF800040");
}

TEST(ColorTest, Color32ClampsAndRounds) {
  // Out-of-range channels clamp to 0 or 255, and NaN becomes 0.
  EXPECT_EQ(Color32(Color(2, -1, 0.5f, std::numeric_limits<float>::quiet_NaN())), (Color32{255, 0, 128, 0}));
  EXPECT_TRUE(Color(Color32(255, 0, 51, 255)) == Color(1, 0, 0.2f, 1));
}

TEST(ColorTest, HsvRoundTrip) {
  const Color colours[] = {Color::Red(), Color::Green(), Color::Blue(), Color(0.2f, 0.4f, 0.6f), Color(0.9f, 0.1f, 0.5f),
                           Color::Gray(), Color::Black()};
  for (const Color& c : colours) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    // Colours are compared rather than h, s and v, because grey and black have no hue of their
    // own.
    EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c) << c.ToHex();
  }
  float h, s, v;
  Color::RGBToHSV(Color::Blue(), h, s, v);
  EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
  EXPECT_TRUE(Color::HSVToRGB(1.0f / 3.0f + 1.0f, 1, 1) == Color::Green());  // hue wraps
}

TEST(ColorTest, LerpClampsT) {
  EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 2) == Color::White());
  EXPECT_TRUE(Color::Lerp(Color::Clear(), Color::White(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(Color::LerpUnclamped(Color::Black(), Color(0.5f, 0.5f, 0.5f, 1), 2) == Color(1, 1, 1, 1));
}

TEST(RectTest, ContainsIsHalfOpenAndOverlapsNeedsArea) {
  const Rect r(0, 0, 2, 1);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({1.999f, 0.5f}));
  EXPECT_FALSE(r.Contains({2, 0.5f}));
  EXPECT_FALSE(r.Contains({1, 1}));
  EXPECT_TRUE(r.Overlaps(Rect(1.5f, 0.5f, 3, 3)));
  EXPECT_FALSE(r.Overlaps(Rect(2, 0, 1, 1)));  // touching
  EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));
  // A negative size extends towards smaller coordinates, so this rectangle covers 0 to 2 on both
  // axes.
  EXPECT_TRUE(Rect(2, 2, -2, -2).Contains({1, 1}));
}

TEST(BoundsTest, EncapsulateContainsIntersectsClosestPoint) {
  // The arguments are centre and full size, so the box reaches from -1 to 1 on each axis.
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Moves the upper x face from 1 to 3 and leaves the other faces in place; the checks below use
  // this larger box.
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_TRUE(b.Min() == (Vector3{-1, -1, -1}));
  EXPECT_TRUE(b.Max() == (Vector3{3, 1, 1}));
  // Unlike Rect::Overlaps, touching counts here: the other box starts at x = 4 - 1 = 3, exactly
  // where b ends.
  EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching faces
  EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
  // Each coordinate is clamped on its own: 10 to 3, 0.5 kept, -5 to -1.
  EXPECT_TRUE(b.ClosestPoint({10, 0.5f, -5}) == (Vector3{3, 0.5f, -1}));
  EXPECT_TRUE(b.ClosestPoint({0, 0, 0}) == (Vector3{0, 0, 0}));
  EXPECT_TRUE(Bounds({0, 0, 0}, {-2, 4, 0}).extents == (Vector3{1, 2, 0}));
}

TEST(VectorTest, MoveTowardsClampMagnitudeAndAngles) {
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10) == (Vector3{3, 4, 0}));
  // The target is 5 away, so a step of 2.5 stops halfway.
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f) == (Vector3{1.5f, 2, 0}));
  EXPECT_TRUE(Vector2::ClampMagnitude({3, 4}, 1) == (Vector2{0.6f, 0.8f}));
  EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Right()), 90.0f, 1e-4f);
  // A zero vector has no direction; the angle is defined as 0 instead of NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90.0f, 1e-4f);
  EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, Vector3::Up()) == (Vector3{1, 1, 0}));
  EXPECT_TRUE(Vector3::Project({2, 3, 4}, {0, 5, 0}) == (Vector3{0, 3, 0}));
  EXPECT_TRUE(Vector3::Zero().Normalized() == Vector3::Zero());
  const Vector2 flat = Vector3{1, 2, 3};
  EXPECT_TRUE(flat == (Vector2{1, 2}));
  EXPECT_TRUE(Vector3(Vector2{1, 2}) == (Vector3{1, 2, 0}));
}

}  // namespace
}  // namespace engine
