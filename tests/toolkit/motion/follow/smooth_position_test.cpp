#include "toolkit/motion/follow/smooth_position.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"

namespace orvan {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Moves its own object by one unit along x in every Update.
class Walker : public engine::Component {
 protected:
  void Update() override { transform().SetPosition(transform().position() + Vector3(1.0f, 0.0f, 0.0f)); }
};

struct Rig {
  engine::GameObject* target = engine::GameObject::Create("target");
  engine::GameObject* follower = nullptr;
  SmoothPosition* smooth = nullptr;

  // The follower is authored under the target at local (0, 1, 0), then woken.
  explicit Rig(const std::function<void(SmoothPosition&)>& author = {}) {
    target->SetActive(false);
    follower = engine::GameObject::Create("follower", &target->transform());
    follower->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    smooth = follower->AddComponent<SmoothPosition>();
    if (author) author(*smooth);
    target->SetActive(true);
    // Detach so the follower's own motion is what we measure (the offset stays as authored).
    follower->transform().SetParent(nullptr, true);
    smooth->target = &target->transform();
  }
};

TEST(SmoothPositionTest, LerpValuesAtGivenFrameTimes) {
  struct Case {
    float dt;
    bool extrapolate;
    float expectedX;  // after one frame, the target having jumped from 0 to 10
  };
  const std::vector<Case> cases = {
      {0.01f, false, 2.0f},   // blend 0.2
      {0.025f, false, 5.0f},  // blend 0.5
      {0.1f, false, 10.0f},   // blend clamps at 1
      {0.01f, true, 4.0f},    // goal pushed to 20, blend 0.2
      {0.025f, true, 10.0f},  // blend 0.5 lands on the real goal
      {0.1f, true, 10.0f},    // blend capped at 0.5: never past the goal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " extrapolate " << c.extrapolate);
    engine::TestDriver driver;
    Rig rig([&](SmoothPosition& s) { s.extrapolatePosition = c.extrapolate; });
    rig.target->transform().SetPosition({10.0f, 0.0f, 0.0f});
    driver.Step(c.dt);
    EXPECT_NEAR(rig.follower->transform().position().x, c.expectedX, 1e-4f);
    EXPECT_NEAR(rig.follower->transform().position().y, 1.0f, 1e-4f);
  }
}

// At a low frame rate the uncapped extrapolation flips across the goal with a growing swing.
TEST(SmoothPositionTest, ExtrapolationSettlesAtLowFrameRates) {
  engine::TestDriver driver;
  Rig rig([](SmoothPosition& s) { s.extrapolatePosition = true; });
  rig.target->transform().SetPosition({10.0f, 0.0f, 0.0f});
  for (int frame = 0; frame < 10; ++frame) {
    driver.Step(0.2f);
    EXPECT_LE(rig.follower->transform().position().x, 10.0f + 1e-4f);
  }
  EXPECT_NEAR(rig.follower->transform().position().x, 10.0f, 1e-3f);
}

TEST(SmoothPositionTest, SmoothDampApproachesWithoutOvershoot) {
  engine::TestDriver driver;
  Rig rig([](SmoothPosition& s) { s.smoothType = SmoothPosition::SmoothType::SmoothDamp; });
  rig.target->transform().SetPosition({1.0f, 0.0f, 0.0f});
  float previous = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    driver.Step();
    const float x = rig.follower->transform().position().x;
    EXPECT_GE(x, previous);
    EXPECT_LE(x, 1.0f + 1e-4f);
    previous = x;
  }
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
}

// Smooth damping with extrapolation at 20 frames a second: the follower settles on the goal
// without crossing it back and forth.
TEST(SmoothPositionTest, ExtrapolatedSmoothDampSettlesWithoutRinging) {
  engine::TestDriver driver;
  Rig rig([](SmoothPosition& s) {
    s.smoothType = SmoothPosition::SmoothType::SmoothDamp;
    s.extrapolatePosition = true;
  });
  rig.target->transform().SetPosition({10.0f, 0.0f, 0.0f});
  int crossings = 0;
  float previous = rig.follower->transform().position().x - 10.0f;
  for (int frame = 0; frame < 30; ++frame) {
    driver.Step(0.05f);
    const float offset = rig.follower->transform().position().x - 10.0f;
    if ((offset > 1e-4f && previous < -1e-4f) || (offset < -1e-4f && previous > 1e-4f)) ++crossings;
    if (std::abs(offset) > 1e-4f) previous = offset;
  }
  EXPECT_LE(crossings, 1);
  EXPECT_NEAR(rig.follower->transform().position().x, 10.0f, 1e-2f);
}

TEST(SmoothPositionTest, ResetAndReEnableSnapOntoTheGoal) {
  engine::TestDriver driver;
  Rig rig;
  rig.smooth->SetTarget(&rig.target->transform(), {0.0f, 0.0f, 2.0f});
  rig.target->transform().SetPosition({4.0f, 0.0f, 0.0f});
  rig.smooth->ResetCurrentPosition();
  EXPECT_EQ(rig.follower->transform().position(), Vector3(4.0f, 1.0f, 2.0f));

  rig.target->transform().SetPosition({-4.0f, 0.0f, 0.0f});
  rig.smooth->SetEnabled(false);
  driver.Step();
  EXPECT_EQ(rig.follower->transform().position(), Vector3(4.0f, 1.0f, 2.0f));  // disabled: stays
  rig.smooth->SetEnabled(true);
  EXPECT_EQ(rig.follower->transform().position(), Vector3(-4.0f, 1.0f, 2.0f));
}

TEST(SmoothPositionTest, LateUpdateFollowerSeesTheTargetsUpdate) {
  for (auto type : {IOrvanMove::UpdateType::Update, IOrvanMove::UpdateType::LateUpdate}) {
    engine::TestDriver driver;
    Rig rig([&](SmoothPosition& s) {
      s.lerpSpeed = 1000.0f;  // blend 1: the follower lands on its goal of the moment
      s.SwitchUpdateType(type);
    });
    engine::GameObject* walker = engine::GameObject::Create("walker");
    walker->AddComponent<Walker>();
    rig.smooth->target = &walker->transform();
    driver.Step();  // the walker reaches x = 1 in this frame's Update
    EXPECT_EQ(rig.smooth->updateType(), type);
    // The follower's Update may run before or after the walker's; LateUpdate is always after.
    if (type == IOrvanMove::UpdateType::LateUpdate) {
      EXPECT_NEAR(rig.follower->transform().position().x, 1.0f, 1e-4f);
    }
  }
}

TEST(SmoothRotationTest, SlerpsTowardTheTargetAndExtrapolatesOnlyBelowNinetyDegrees) {
  struct Case {
    float targetDegrees;
    bool extrapolate;
    float dt;
    float expectedDegrees;  // about z after one frame from 0
  };
  const std::vector<Case> cases = {
      {40.0f, false, 0.01f, 8.0f},    // blend 0.2
      {40.0f, true, 0.01f, 16.0f},    // goal 80, blend 0.2
      {40.0f, true, 0.1f, 40.0f},     // blend capped at 0.5 of 80: no flip past the target
      {120.0f, true, 0.01f, 24.0f},   // 90 or more away: no extrapolation
      {90.0f, true, 0.01f, 18.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.targetDegrees << " extrapolate " << c.extrapolate);
    engine::TestDriver driver;
    engine::GameObject* target = engine::GameObject::Create("target");
    engine::GameObject* follower = engine::GameObject::Create("follower");
    auto* smooth = follower->AddComponent<SmoothRotation>();
    smooth->target = &target->transform();
    smooth->extrapolateRotation = c.extrapolate;
    smooth->ResetCurrentRotation();
    target->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, c.targetDegrees));
    driver.Step(c.dt);
    EXPECT_NEAR(Quaternion::Angle(follower->transform().rotation(), Quaternion::Identity()), c.expectedDegrees, 0.05f);
  }
}

// The extra turn is the world turn from the follower to the goal, applied after the goal: with
// a base pose turned about x and the target turning about world y, half a blend toward the pushed
// goal lands exactly on the goal (goal * turn would tip the follower off the turning plane).
TEST(SmoothRotationTest, ExtraTurnIsAppliedInWorldTerms) {
  engine::TestDriver driver;
  const Quaternion base = Quaternion::Euler(30.0f, 0.0f, 0.0f);
  const Quaternion goal = Quaternion::AngleAxis(40.0f, Vector3::Up()) * base;
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetRotation(base);
  engine::GameObject* follower = engine::GameObject::Create("follower");
  auto* smooth = follower->AddComponent<SmoothRotation>();
  smooth->target = &target->transform();
  smooth->extrapolateRotation = true;
  smooth->smoothSpeed = 50.0f;  // blend 0.5 at dt 0.01
  smooth->ResetCurrentRotation();
  target->transform().SetRotation(goal);
  driver.Step(0.01f);
  EXPECT_LT(Quaternion::Angle(follower->transform().rotation(), goal), 0.05f);
}

}  // namespace
}  // namespace orvan
