/*
 * Checks springs that pull a transform toward a target plus an offset, comparing stepped positions
 * with the closed-form solution of a damped oscillator. The engine driver is created before the
 * objects, and time moves only when a test steps it. The world-space spring is tried on a lone
 * follower, the local one on a child whose parent is moved under it. Results are read back from
 * the transform, and from the spring's own velocity where standing still matters.
 */
#include "toolkit/motion/follow/spring_position.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"

namespace orvan {
namespace {

using engine::Vector3;

// Position of an under-damped spring released at rest from 0 toward 1.
float UnderDampedStep(float t, float omega, float zeta) {
  // The root needs zeta below 1, and the division by wd in the next line relies on that too. With
  // omega 10 and zeta 0.35, the values the tests pass, wd is about 9.37.
  const float wd = omega * std::sqrt(1.0f - zeta * zeta);
  return 1.0f - std::exp(-zeta * omega * t) * (std::cos(wd * t) + zeta * omega / wd * std::sin(wd * t));
}

struct Rig {
  engine::GameObject* target = engine::GameObject::Create("target");
  engine::GameObject* follower = engine::GameObject::Create("follower");
};

// The spring step is exact, so the follower sits on the closed-form curve at every frame
// whatever the frame time.
TEST(SpringPositionTest, FollowsTheClosedFormCurveAtAnyFrameTime) {
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.25f}) {
    SCOPED_TRACE(dt);
    engine::TestDriver driver;
    Rig rig;
    auto* spring = rig.follower->AddComponent<SpringPosition>();
    spring->SetTarget(&rig.target->transform());
    rig.target->transform().SetPosition({1.0f, 2.0f, 0.0f});
    spring->_offset = {0.0f, -2.0f, 0.0f};  // goal (1, 0, 0)
    float t = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
      driver.Step(dt);
      t += dt;
      EXPECT_NEAR(rig.follower->transform().position().x, UnderDampedStep(t, 10.0f, 0.35f), 1e-3f) << t;
      EXPECT_NEAR(rig.follower->transform().position().y, 0.0f, 1e-5f);
    }
  }
}

TEST(SpringPositionTest, OvershootsThenSettlesAndANudgeIsPulledBack) {
  engine::TestDriver driver;
  Rig rig;
  auto* spring = rig.follower->AddComponent<SpringPosition>();
  spring->SetTarget(&rig.target->transform());
  rig.target->transform().SetPosition({1.0f, 0.0f, 0.0f});
  float highest = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    driver.Step();
    highest = std::max(highest, rig.follower->transform().position().x);
  }
  // At damping 0.35 the first peak lies about 31 percent past the goal, near 1.31, so 1.2 proves a
  // real overshoot without pinning the frame that catches the peak.
  EXPECT_GT(highest, 1.2f);
  EXPECT_NEAR(rig.follower->transform().position().x, 1.0f, 1e-3f);

  spring->NudgePosition({0.0f, 1.0f, 0.0f}, 5.0f);
  // The nudge shows in the velocity at once, direction times 5, before another step has run.
  EXPECT_FLOAT_EQ(spring->velocityPos().y, 5.0f);
  driver.Step();
  EXPECT_GT(rig.follower->transform().position().y, 0.0f);
  driver.StepFrames(240);
  EXPECT_NEAR(rig.follower->transform().position().y, 0.0f, 1e-3f);
}

TEST(SpringPositionTest, ResetStandsStillOnTheGoal) {
  engine::TestDriver driver;
  Rig rig;
  auto* spring = rig.follower->AddComponent<SpringPosition>();
  spring->SetTarget(&rig.target->transform());
  spring->_offset = {0.0f, 1.0f, 0.0f};
  rig.target->transform().SetPosition({3.0f, 0.0f, 0.0f});
  driver.StepFrames(3);
  spring->ResetCurrentPosition();
  // The goal is target plus offset, (3, 0, 0) + (0, 1, 0). Equality is exact since the reset puts
  // the follower on the goal instead of springing to it, and zero velocity keeps it there for the
  // five frames that follow.
  EXPECT_EQ(rig.follower->transform().position(), Vector3(3.0f, 1.0f, 0.0f));
  EXPECT_EQ(spring->velocityPos(), Vector3::Zero());
  driver.StepFrames(5);
  EXPECT_EQ(rig.follower->transform().position(), Vector3(3.0f, 1.0f, 0.0f));
}

TEST(SpringPositionTest, WithoutTargetStaysWhereTheSpringsLeftIt) {
  engine::TestDriver driver;
  Rig rig;
  auto* spring = rig.follower->AddComponent<SpringPosition>();
  spring->SetCurrentPos({2.0f, 0.0f, 0.0f});
  driver.StepFrames(3);
  EXPECT_EQ(rig.follower->transform().position(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST(SpringLocalPositionTest, SpringsOutFromTheParentAndResetSkipsExactlyOneStep) {
  engine::TestDriver driver;
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform().SetPosition({5.0f, 0.0f, 0.0f});
  // The parent is switched off while the child is set up, so the spring first wakes with both
  // positions in place.
  parent->SetActive(false);
  engine::GameObject* child = engine::GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  auto* spring = child->AddComponent<SpringLocalPosition>();
  parent->SetActive(true);

  EXPECT_EQ(spring->currentPos(), Vector3(5.0f, 0.0f, 0.0f));  // the parent's pivot
  driver.Step(0.05f);
  const float firstY = child->transform().position().y;
  EXPECT_GT(firstY, 0.0f);
  EXPECT_LT(firstY, 2.0f);
  // The spring starts at the pivot, height 0, and heads for 2; after 0.05 s it has covered about
  // 0.109 of the way, a height near 0.219.
  EXPECT_NEAR(firstY, 2.0f * UnderDampedStep(0.05f, 10.0f, 0.35f), 1e-3f);

  spring->ResetCurrentPosition();
  EXPECT_EQ(child->transform().position(), Vector3(5.0f, 2.0f, 0.0f));
  EXPECT_EQ(spring->velocityPos(), Vector3::Zero());  // already at the goal: no motion
  parent->transform().SetPosition({6.0f, 0.0f, 0.0f});
  driver.Step(0.05f);  // skipped: the restored place shows (moving with the parent)
  EXPECT_EQ(child->transform().position(), Vector3(6.0f, 2.0f, 0.0f));
  driver.Step(0.05f);  // continues from the rest place toward the moved goal
  EXPECT_NEAR(child->transform().position().x, 5.0f + UnderDampedStep(0.05f, 10.0f, 0.35f), 1e-3f);
}

}  // namespace
}  // namespace orvan
