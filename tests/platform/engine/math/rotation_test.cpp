/*
 * Checks quaternion rotations and 4x4 matrices mostly by what they do to vectors, since different
 * numbers can describe one rotation. Quaternions are built from Euler angles or a look direction,
 * then applied, blended, inverted or turned back into angles. The matrix tests build placements
 * from a move, a rotation and a scale, plus orthographic projections, and confirm their inverses
 * and the order of the steps. ExpectNear and AngleGap supply the tolerances that float results
 * need.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/math/matrix4x4.h"
#include "platform/engine/math/quaternion.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Difference of two angles in degrees, ignoring whole turns.
float AngleGap(float a, float b) {
  // Angles of 359.99 and 0.01 differ by 359.98, which the next line turns into a gap of 0.02.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(QuaternionTest, SingleAxisEulerTurnsForwardTheLeftHandedWay) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch down
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll
      {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Vector3 v{0.3f, -0.7f, 1.1f};
  const Quaternion combined = Quaternion::Euler(30, 40, 50);
  // The innermost product acts first, so v is turned about z, then x, then y. Another nesting
  // would give a different vector, as rotations about different axes do not commute.
  const Vector3 stepwise = Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * v));
  ExpectNear(combined * v, stepwise);
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  // In every row x lies within 90 degrees of level (271 is -89), where the angles come back as
  // entered. A pitch of 100 would not fit this table: pitch 80 with the other two angles turned by
  // 180 is the same rotation.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 370, 0}, {45, 10, 0}},
      {{80, 200, 300}, {80, 200, 300}},
      {{0, 0, 180}, {0, 0, 180}},
      {{271, 90, 45}, {271, 90, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    for (float component : {e.x, e.y, e.z}) {
      EXPECT_GE(component, 0.0f);
      EXPECT_LT(component, 360.0f);
    }
    // Compared as a gap on the circle because an angle of 0 may come back as a value just below
    // 360.
    EXPECT_LT(AngleGap(e.x, c.expected.x), 0.01f);
    EXPECT_LT(AngleGap(e.y, c.expected.y), 0.01f);
    EXPECT_LT(AngleGap(e.z, c.expected.z), 0.01f);
  }
}

TEST(QuaternionTest, EulerAnglesAtStraightUpStillDescribeTheSameRotation) {
  for (float pitch : {90.0f, -90.0f}) {
    const Quaternion q = Quaternion::Euler(pitch, 30, 20);
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, so many angle triples mean
    // one rotation. The angles are therefore not compared; the rotation rebuilt from them is.
    EXPECT_TRUE(Quaternion::Euler(q.EulerAngles()) == q) << pitch;
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheGivenDirection) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case cases[] = {
      {{1, 0, 0}, Vector3::Up()},
      {{0, 0, -1}, Vector3::Up()},
      {{1, 1, 1}, Vector3::Up()},
      {{0, 0, 1}, {1, 1, 0}},
      {{0, 1, 0}, Vector3::Up()},  // up parallel to forward
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
    // In this left-handed system up cross forward points right. For forward (0,0,1) and up (1,1,0)
    // it is (1,-1,0), so the resulting up leans halfway between x and y.
    const Vector3 right = Vector3::Cross(c.up, c.forward);
    // With up parallel to forward the cross product is zero and has no direction to normalize.
    // That row can check nothing beyond forward.
    if (right.SqrMagnitude() > 1e-6f) {
      // Up lies in the plane of forward and the requested up, on its side.
      const Vector3 up = q * Vector3::Up();
      EXPECT_NEAR(Vector3::Dot(up, right.Normalized()), 0.0f, 1e-4f);
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
      ExpectNear(q * Vector3::Right(), right.Normalized());
    }
  }
  // A zero direction gives no way to look, so the result is no rotation at all.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
}

TEST(QuaternionTest, SlerpClampsButUnclampedExtrapolates) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  struct Case {
    float t;
    float clampedYaw;
    float unclampedYaw;
  };
  // At t = 1.5 the clamped version stops at 90 while the other goes on to 1.5 * 90 = 135; below 0
  // the same split gives 0 and -45.
  const Case cases[] = {{-0.5f, 0, -45}, {0, 0, 0}, {0.5f, 45, 45}, {1, 90, 90}, {1.5f, 90, 135}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_TRUE(Quaternion::Slerp(a, b, c.t) == Quaternion::Euler(0, c.clampedYaw, 0));
    EXPECT_TRUE(Quaternion::SlerpUnclamped(a, b, c.t) == Quaternion::Euler(0, c.unclampedYaw, 0));
  }
}

TEST(QuaternionTest, SlerpTakesTheShorterArc) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 350, 0);
  // Yaws 10 and 350 are 20 degrees apart across zero, so the midpoint is 0; the long way round
  // would give 180.
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Identity());
  EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-3f);
}

TEST(QuaternionTest, RotateTowardsStepsAndStopsAtTarget) {
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::Identity(), to, 30), Quaternion::Identity()), 30.0f,
              1e-3f);
  // The step of 200 exceeds the remaining 90 degrees and must not carry on past the target.
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::Identity(), to, 200) == to);
}

TEST(QuaternionTest, InverseUndoesRotation) {
  const Quaternion q = Quaternion::Euler(12, 34, 56);
  const Vector3 v{1, 2, 3};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
}

TEST(Matrix4x4Test, InverseOfPlacementMatricesUndoesThem) {
  // The rows include uneven scale, a mirrored axis and a projection, for which simply transposing
  // the matrix would not give the inverse.
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4}),
      Matrix4x4::TRS({-5, 0, 7}, Quaternion::Euler(0, 0, 90), {-1, 1, 1}),
      Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.3f, 1000),
  };
  const Vector3 p{0.5f, -1.5f, 2.5f};
  for (const Matrix4x4& m : cases) {
    const Matrix4x4 product = m * m.Inverse();
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(product(row, col), row == col ? 1.0f : 0.0f, 1e-4f);
    // Looser than the product check: the projection squeezes nearly 1000 units of depth into 2, so
    // its inverse enlarges rounding errors about 500 times.
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
  }
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  // Scaling y by 0 flattens space, so the determinant is 1 * 0 * 1 = 0 and no inverse exists.
  // Callers get the default matrix rather than infinities.
  EXPECT_EQ(flat.Determinant(), 0.0f);
  EXPECT_TRUE(flat.Inverse() == Matrix4x4());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
  const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1});
  // (1,0,0) is scaled to (2,0,0), turned to (0,2,0) and moved to (10,2,0). MultiplyVector leaves
  // out the move, as suits a direction.
  ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {10, 2, 0});
  ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 2, 0});
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoClipSpace) {
  const Matrix4x4 m = Matrix4x4::Ortho(-8, 8, -4, 4, 1, 11);
  // Depth grows from -1 at the near distance 1 to 1 at the far distance 11, without a change of
  // sign, so the midpoint 6 lands on 0.
  ExpectNear(m.MultiplyPoint({-8, -4, 1}), {-1, -1, -1});
  ExpectNear(m.MultiplyPoint({8, 4, 11}), {1, 1, 1});
  ExpectNear(m.MultiplyPoint({0, 0, 6}), {0, 0, 0});
}

}  // namespace
}  // namespace engine
