/*
 * Exercises the scalar math helpers: rounding, damped motion, noise, angles and wrapping. Simple
 * functions are checked against tables of inputs and exact results. Damping and noise are checked
 * by properties that must hold at every simulated frame or sample, such as no overshoot and
 * staying in range. SmoothDamp keeps its state in a velocity that the caller owns and passes back
 * in on the next call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/engine/math/mathf.h"

namespace engine {
namespace {

TEST(MathfTest, RoundsHalfToEven) {
  struct Case {
    float in;
    int expected;
  };
  // Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The values just beside
  // 2.5 show that this applies to true ties alone.
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                        {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {7.0f, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt(c.in), c.expected) << c.in;
    EXPECT_EQ(Round(c.in), static_cast<float>(c.expected)) << c.in;
  }
}

TEST(MathfTest, RoundToIntSaturatesAndMapsNanToZero) {
  EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // Casting a float outside the int range is undefined in C++, so the result has to be limited
  // before the conversion.
  EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(RoundToInt(-1e20f), INT_MIN);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
  struct Case {
    float start, target, smoothTime, maxSpeed, dt;
  };
  // The last row is held back by its speed limit: 100 units at 20 per second need at least 5
  // seconds, and 2000 frames of 1/60 give about 33.
  const Case cases[] = {
      {0, 10, 0.3f, Infinity, 1.0f / 60},
      {10, -5, 0.1f, Infinity, 1.0f / 30},
      {0, 1, 0.5f, Infinity, 0.5f},  // frame longer than the smoothing time
      {0, 100, 0.2f, 20, 1.0f / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "->" << c.target << " dt " << c.dt);
    float value = c.start;
    float velocity = 0;
    // Multiplying by the sign lets the same two checks serve rising and falling motion.
    const float direction = Sign(c.target - c.start);
    for (int frame = 0; frame < 2000; ++frame) {
      // Updates velocity in place. It must carry over from frame to frame, and a separate motion
      // needs its own variable.
      const float next = SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
      ASSERT_GE((c.target - next) * direction, 0.0f) << "overshot at frame " << frame;
      ASSERT_GE((next - value) * direction, 0.0f) << "moved backwards at frame " << frame;
      // With an infinite maxSpeed this bound is infinite too, so it bites in the last row alone,
      // at 20 / 60, about 0.33 per frame. The factor 1.0001 leaves room for float rounding.
      ASSERT_LE(std::fabs(next - value), c.maxSpeed * c.dt * 1.0001f) << "too fast at frame " << frame;
      value = next;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
  }
}

TEST(MathfTest, SmoothDampVectorRespectsMaxSpeedAndArrives) {
  Vector3 value{0, 0, 0};
  Vector3 velocity;
  const Vector3 target{30, 40, 0};
  const float dt = 1.0f / 50;
  for (int frame = 0; frame < 1000; ++frame) {
    const Vector3 next = SmoothDamp(value, target, velocity, 0.25f, 10.0f, dt);
    // The limit applies to the length of the whole move, not to each axis: 10 * 0.02 = 0.2 per
    // frame. The target is 50 away, so at least 250 of the 1000 frames are needed.
    ASSERT_LE(Vector3::Distance(next, value), 10.0f * dt * 1.0001f) << frame;
    ASSERT_LE(Vector3::Distance(next, target), Vector3::Distance(value, target) + 1e-5f) << frame;
    value = next;
  }
  EXPECT_TRUE(value == target);

  Vector2 value2{5, 5};
  Vector2 velocity2;
  for (int frame = 0; frame < 300; ++frame) value2 = SmoothDamp(value2, Vector2{-1, 2}, velocity2, 0.1f, Infinity, dt);
  EXPECT_TRUE(value2 == (Vector2{-1, 2}));
}

TEST(MathfTest, SmoothDampWithZeroFrameTimeChangesNothing) {
  float velocity = 3;
  // Deriving a speed from a distance over zero time would divide by zero, so both the value and
  // the stored velocity must come back untouched.
  EXPECT_EQ(SmoothDamp(1, 5, velocity, 0.2f, Infinity, 0), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfTest, PerlinNoiseStaysInUnitRangeAndIsDeterministic) {
  // Starting each extreme at the opposite end of the range lets the samples set it.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 200; ++j) {
      // Runs from -17 to about 17.4, so negative coordinates and the crossing through zero are
      // covered.
      const float x = i * 0.173f - 17.0f;
      const float y = j * 0.219f + 1000.0f;
      const float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, PerlinNoise(x, y));
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
  // It is noise, not a constant: the samples spread over most of the range.
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
  // Gradient noise vanishes at whole-number coordinates, which is the middle of the 0 to 1 range.
  // NaN is given the same neutral value.
  EXPECT_EQ(PerlinNoise(3, 7), 0.5f);
  EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1), 0.5f);
}

TEST(MathfTest, PerlinNoiseIsContinuous) {
  // A change below 0.01 over a step of 0.001 allows a slope of up to 10, but no jumps at cell
  // borders.
  for (float x = 0; x < 10; x += 0.01f) EXPECT_LT(std::fabs(PerlinNoise(x, 0.37f) - PerlinNoise(x + 0.001f, 0.37f)), 0.01f) << x;
}

TEST(MathfTest, AngleHelpersTakeTheShortWayRound) {
  struct Case {
    float from, to, delta;
  };
  // The result lies above -180 and up to 180: from -90 to 180 is 270, which becomes -90, while
  // exactly 180 stays positive.
  const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, 90, 90}, {-90, 180, -90}};
  for (const Case& c : cases) {
    EXPECT_NEAR(DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;
    // Measured through DeltaAngle because halfway from 350 to 10 may come back as 360 or as 0.
    EXPECT_NEAR(DeltaAngle(c.from, LerpAngle(c.from, c.to, 0.5f)), c.delta / 2, 1e-4f);
  }
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  // The remaining gap is 20, less than the step of 50, so the target is returned exactly as given,
  // 10 and not 370.
  EXPECT_EQ(MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfTest, RepeatAndPingPongWrap) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // For length 2, Repeat lifts -0.5 to 1.5. PingPong runs back after 2, so 2.5 gives 1.5, and it
  // is at 0 again at 4.
  const Case cases[] = {{0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {4.0f, 2, 0, 0}, {3, 2, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
    EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
  }
}

TEST(MathfTest, ScalarEdgeCases) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.1f), -1.0f);
  // Equal ends would divide by zero; 0 is returned instead.
  EXPECT_EQ(InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(InverseLerp(10, 20, 25), 1.0f);
  EXPECT_EQ(MoveTowards(0, 1, 5), 1.0f);
  EXPECT_EQ(MoveTowards(0, -1, 0.25f), -0.25f);
  // 1.0f + 1e-7f rounds to the next float above 1, so plain equality would fail here.
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-6f));
  EXPECT_EQ(SmoothStep(0, 10, 2), 10.0f);
  EXPECT_NEAR(SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
}

}  // namespace
}  // namespace engine
