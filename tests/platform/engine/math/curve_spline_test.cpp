/*
 * Checks curves that map time to a value and splines that map a 0 to 1 parameter to a position.
 * Both hold their end values outside their range and have defined results for empty or
 * single-point input. The spline tests also require the parameter to follow distance along the
 * path, so that equal parameter steps cover nearly equal lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/math/float_curve.h"
#include "platform/engine/math/spline.h"

namespace engine {
namespace {

TEST(FloatCurveTest, EvaluatesKeysBetweenAndOutside) {
  const FloatCurve linear = FloatCurve::Linear(0, 0, 2, 10);
  const FloatCurve ease = FloatCurve::EaseInOut(0, 0, 1, 1);
  // Unsorted keys with a peak in the middle.
  const FloatCurve peak({{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}});
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents between the two keys turn the segment into a step: 1 is held up to, but not
  // including, time 1, where 3 takes over.
  const FloatCurve step({{0, 1, 0, inf}, {1, 3, inf, 0}});
  struct Case {
    const char* name;
    const FloatCurve* curve;
    float time;
    float expected;
  };
  // With flat tangents the segment follows 3t² - 2t³, so at 0.25 the eased value is 0.1875 -
  // 0.03125 = 0.15625.
  const Case cases[] = {
      {"linear start", &linear, 0, 0},      {"linear mid", &linear, 1, 5},     {"linear quarter", &linear, 0.5f, 2.5f},
      {"linear end", &linear, 2, 10},       {"linear before", &linear, -3, 0}, {"linear after", &linear, 9, 10},
      {"ease mid", &ease, 0.5f, 0.5f},      {"ease quarter", &ease, 0.25f, 0.15625f},
      {"peak key", &peak, 1, 5},            {"peak between", &peak, 0.5f, 2.5f}, {"peak end", &peak, 2, 0},
      {"step holds", &step, 0.99f, 1},      {"step lands", &step, 1, 3},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(FloatCurveTest, EmptyAndSingleKeyCurvesAreFlat) {
  EXPECT_EQ(FloatCurve().Evaluate(3), 0.0f);
  const FloatCurve single({{1, 7, 0, 0}});
  EXPECT_EQ(single.Evaluate(-1), 7.0f);
  EXPECT_EQ(single.Evaluate(5), 7.0f);
}

TEST(FloatCurveTest, AddKeyKeepsOrderAndReplacesSameTime) {
  FloatCurve curve = FloatCurve::Linear(0, 0, 1, 1);
  // The result is the key's index in time order: 0.5 lands between 0 and 1. Adding the same time
  // again returns the same index and overwrites the value, leaving three keys.
  EXPECT_EQ(curve.AddKey({0.5f, 4, 0, 0}), 1);
  EXPECT_EQ(curve.AddKey({0.5f, 2, 0, 0}), 1);
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
  EXPECT_EQ(curve.EndTime(), 1.0f);
}

TEST(SplineTest, PassesThroughItsPointsAndEnds) {
  const Spline spline({{0, 0, 0}, {1, 2, 0}, {4, 2, 0}, {5, 0, 0}});
  EXPECT_TRUE(spline.EvaluatePosition(0) == (Vector3{0, 0, 0}));
  EXPECT_TRUE(spline.EvaluatePosition(1) == (Vector3{5, 0, 0}));
  EXPECT_TRUE(spline.EvaluatePosition(7) == (Vector3{5, 0, 0}));
  EXPECT_TRUE(spline.EvaluatePosition(-1) == (Vector3{0, 0, 0}));
  // NaN fails ordinary comparisons and could slip through a clamp; it has to give the start point.
  EXPECT_TRUE(spline.EvaluatePosition(std::numeric_limits<float>::quiet_NaN()) == (Vector3{0, 0, 0}));
}

TEST(SplineTest, DistanceWalkedGrowsInProportionToTheParameter) {
  // Points bunched at the start and spread at the end: a naive parameter would crawl, then race.
  const Spline spline({{0, 0, 0}, {0.2f, 0.1f, 0}, {0.4f, 0, 0}, {5, 3, 0}, {12, 0, 0}});
  const int steps = 2000;
  const float length = spline.Length();
  float walked = 0;
  Vector3 previous = spline.EvaluatePosition(0);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const Vector3 p = spline.EvaluatePosition(t);
    const float step = Vector3::Distance(previous, p);
    // This catches local changes of speed, with 10% allowed per step. The check on walked allows
    // 0.5% of the whole length and catches small errors that add up. Both assert, so a bad spline
    // stops at the first failing t.
    ASSERT_NEAR(step, length / steps, length / steps * 0.1f) << t;
    walked += step;
    ASSERT_NEAR(walked, t * length, length * 0.005f) << t;
    previous = p;
  }
}

TEST(SplineTest, LengthOfAStraightLineIsItsDistance) {
  EXPECT_NEAR(Spline({{0, 0, 0}, {3, 4, 0}}).Length(), 5.0f, 1e-4f);
  // The path is 2 long, so a quarter of it ends at x = 0.5, inside the first segment.
  EXPECT_NEAR(Spline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).EvaluatePosition(0.25f).x, 0.5f, 1e-3f);
}

TEST(SplineTest, ClosedSplineReturnsToItsStart) {
  // The flag adds a segment from the last point back to the first, so parameter 1 is the start
  // again.
  const Spline loop({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true);
  EXPECT_TRUE(loop.EvaluatePosition(1) == (Vector3{0, 0, 0}));
  EXPECT_GT(loop.Length(), 8.0f);  // a smooth loop bulges outside the square's perimeter
}

TEST(SplineTest, DegenerateSplines) {
  EXPECT_TRUE(Spline().EvaluatePosition(0.5f) == Vector3::Zero());
  EXPECT_EQ(Spline().Length(), 0.0f);
  EXPECT_TRUE(Spline({{1, 2, 3}}).EvaluatePosition(0.5f) == (Vector3{1, 2, 3}));
  // Two equal points give a path of zero length, where dividing by the length would yield NaN.
  EXPECT_TRUE(Spline({{1, 2, 3}, {1, 2, 3}}).EvaluatePosition(0.5f) == (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
