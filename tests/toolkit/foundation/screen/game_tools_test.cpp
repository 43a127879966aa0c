/*
 * Checks the geometry, camera and timing helpers along with the transform and id helpers. The
 * plane, direction and simulation functions work on their arguments alone. The screen functions
 * need a recorded main camera, which the screen fixture supplies, and the duration to a moving
 * transform reads the frame time of the current world, so it needs a test driver.
 */
#include "toolkit/foundation/screen/game_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/math/mathf.h"
#include "tests/toolkit/foundation/screen/screen_fixture.h"
#include "toolkit/foundation/screen/orvan_ids.h"
#include "toolkit/foundation/screen/transform_extensions.h"

namespace orvan {
namespace {

using engine::Vector3;
using engine::render::Ray;

TEST(GameToolsTest, MeetPlane) {
  struct Case {
    const char* name;
    Ray ray;
    Vector3 normal, point, expected;
  };
  // The tilted ray climbs equally in x and y, so it meets the plane x = 3 at {3, 3, 0}. A plane
  // behind the ray is still met, at a negative distance. Where there is no single meeting point,
  // the ray's origin comes back in place of a division by zero.
  const std::vector<Case> cases = {
      {"straight ahead", {{0, 0, -10}, {0, 0, 1}}, {0, 0, 1}, {0, 0, 5}, {0, 0, 5}},
      {"normal is scaled to unit length", {{1, 2, -10}, {0, 0, 1}}, {0, 0, 7}, {0, 0, 0}, {1, 2, 0}},
      {"plane behind the ray", {{0, 0, 0}, {0, 0, 1}}, {0, 0, 1}, {0, 0, -3}, {0, 0, -3}},
      {"parallel ray gives its origin", {{4, 1, 0}, {1, 0, 0}}, {0, 0, 1}, {0, 0, 5}, {4, 1, 0}},
      {"zero normal gives the origin", {{4, 1, 0}, {0, 0, 1}}, {0, 0, 0}, {0, 0, 5}, {4, 1, 0}},
      {"tilted", {{0, 0, 0}, Vector3(1, 1, 0).Normalized()}, {1, 0, 0}, {3, 0, 0}, {3, 3, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(GameTools::MeetPlane(c.ray, c.normal, c.point), c.expected) << c.name;
}

TEST(GameToolsTest, ScreenPointsMeetPlanesThroughTheMainCamera) {
  testing::ScreenFixture fixture(960, 540);
  fixture.AddMainCamera();
  // The view reaches 5 units above and below its centre, and 5 * 960 / 540 = 8.89 to each side.
  // The corners give the same x and y size at different depths, so the projection is orthographic.
  const float halfWidth = 5.0f * 960.0f / 540.0f;
  EXPECT_EQ(GameTools::GetWorldPositionOnPlane(Vector3{480, 270, 0}, 0.0f), Vector3(0, 0, 0));
  EXPECT_EQ(GameTools::GetWorldPositionOnPlane(Vector3{960, 540, 0}, 2.0f), Vector3(halfWidth, 5, 2));
  EXPECT_EQ(GameTools::GetWorldPositionOnPlane(Vector3(0, 0, 1), Vector3(7, 7, 3)), Vector3(0, 0, 3));
  // Here the arguments are the plane's normal, a point on it and the screen position. The plane is
  // z = 3, so the point's x and y of 7 have no influence, and screen {0, 0, 0} is the lower left
  // corner.
  EXPECT_EQ(GameTools::GetWorldPositionOnPlane(Vector3(0, 0, 1), Vector3(7, 7, 3), Vector3(0, 0, 0)),
            Vector3(-halfWidth, -5, 3));
  // A distance of 4 ends at z = -6, so it is counted from z = -10 and not from the world's origin.
  EXPECT_EQ(GameTools::GetWorldPositiononPlaneViaCamera_ScreenPosition({480, 0, 0}, 4.0f), Vector3(0, -5, -6));

  engine::GameObject* mover = engine::GameObject::Create("mover");
  mover->transform().SetPosition({0, 0, 8});
  // The position keeps its x and y and takes its depth, z = 8, from the transform.
  EXPECT_EQ(GameTools::GetWorldPositionOnPlaneViaCamera_UIWorldPosition({1, 2, 0}, mover->transform()),
            Vector3(1, 2, 8));
  const Ray ray = GameTools::GetWorldPositionScreenRay({480, 270, 0});
  EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
}

TEST(GameToolsTest, CameraHelpersNeedARecordedCamera) {
  testing::ScreenFixture fixture;
  EXPECT_THROW(GameTools::GetWorldPositionOnPlane(Vector3{0, 0, 0}, 0.0f), std::logic_error);
  MainCamera* first = fixture.AddMainCamera();
  MainCamera* second = fixture.AddMainCamera();
  EXPECT_EQ(MainCamera::Instance(), second);  // the last to wake wins
  EXPECT_EQ(&MainCamera::GetCameraTransform(), &second->transform());
  engine::Object::DestroyImmediate(&second->gameObject());
  // The first camera is still alive but is not recorded again, so losing the latest one leaves no
  // main camera.
  EXPECT_EQ(MainCamera::Instance(), nullptr);  // a destroyed one reads as absent
  (void)first;
}

TEST(GameToolsTest, AngleDirAndNormaliseNumber) {
  const Vector3 up{0, 1, 0}, forward{0, 0, 1};
  // With y up and z forward, a target on the right gives 1, one on the left gives -1, and one
  // straight ahead gives 0 at whatever distance.
  EXPECT_EQ(GameTools::AngleDir(forward, {1, 0, 0}, up), 1.0f);
  EXPECT_EQ(GameTools::AngleDir(forward, {-1, 0, 0}, up), -1.0f);
  EXPECT_EQ(GameTools::AngleDir(forward, {0, 0, 5}, up), 0.0f);

  struct Case {
    float val, min, max, expected;
  };
  // The result is not clamped: 15 in 0..10 gives 1.5. A reversed range works too, as (3 - 10) / (0
  // - 10) = 0.7, and an empty range gives 0 where the division would be by zero.
  for (const Case c : {Case{5, 0, 10, 0.5f}, Case{15, 0, 10, 1.5f}, Case{-5, 0, 10, -0.5f}, Case{3, 10, 0, 0.7f},
                       Case{4, 2, 2, 0.0f}}) {
    EXPECT_FLOAT_EQ(GameTools::NormaliseNumber(c.val, c.min, c.max), c.expected) << c.val << " in " << c.min << ".." << c.max;
  }
}

TEST(GameToolsTest, DurationToTargetMatchesTheSmoothDampItPredicts) {
  const Vector3 start{0, 0, 0}, target{3, 0, 0};
  const float duration = GameTools::SimulateDurationToTarget(start, target, 0.3f, 0.03f, 1.0f / 60.0f);
  // Running the same smooth damp for that long arrives within the margin, one step less does not.
  Vector3 position = start, velocity{};
  // The duration is a whole number of steps of 1/60 s. Rounding recovers that number, where
  // truncation could lose a step to a product just below it.
  const int steps = static_cast<int>(std::lround(duration * 60.0f));
  for (int i = 0; i < steps - 1; ++i)
    position = engine::SmoothDamp(position, target, velocity, 0.3f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
  EXPECT_GE(Vector3::Distance(position, target), 0.03f);
  position = engine::SmoothDamp(position, target, velocity, 0.3f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
  EXPECT_LT(Vector3::Distance(position, target), 0.03f);
  // Starting on the target is already within the margin, so no step is simulated.
  EXPECT_FLOAT_EQ(GameTools::SimulateDurationToTarget(target, target, 0.3f, 0.03f, 0.1f), 0.0f);
}

TEST(GameToolsTest, DurationToTargetAlwaysEnds) {
  const Vector3 start{0, 0, 0}, target{3, 0, 0};
  const float nominal = GameTools::SimulateDurationToTarget(start, target, 0.3f, 0.03f, GameTools::kNominalFrameTime);
  struct Case {
    const char* name;
    float frameTime, margin;
    Vector3 goal;
  };
  // None of these would end by coming close enough: no time passes, the margin cannot be undercut,
  // or the distance is NaN and fails every comparison. The simulation therefore needs its own time
  // limit.
  for (const Case c : {Case{"paused game", 0.0f, 0.03f, target}, Case{"zero margin", 0.02f, 0.0f, target},
                       Case{"negative margin", 0.02f, -1.0f, target}, Case{"negative frame time", -0.1f, 0.03f, target},
                       Case{"unreachable goal", 0.02f, 0.03f, {std::nanf(""), 0, 0}}}) {
    const float seconds = GameTools::SimulateDurationToTarget(start, c.goal, 0.3f, c.margin, c.frameTime);
    EXPECT_GT(seconds, 0.0f) << c.name;
    // The extra 0.1 s leaves room for a last step that runs past the limit.
    EXPECT_LE(seconds, GameTools::kMaximumSimulatedSeconds + 0.1f) << c.name;
  }
  // A frame time of 0, as in a paused game, is replaced by the nominal one, so the answer is still
  // useful.
  EXPECT_FLOAT_EQ(GameTools::SimulateDurationToTarget(start, target, 0.3f, 0.03f, 0.0f), nominal);
}

TEST(GameToolsTest, CalculateDurationToTargetUsesThisFramesFrameTime) {
  engine::TestDriver driver;
  // The steps give the world a frame time above zero; at zero the nominal value would be used and
  // the comparison below would prove less.
  driver.Step(0.05f);
  driver.Step(0.05f);
  engine::GameObject* mover = engine::GameObject::Create("mover");
  mover->transform().SetPosition({1, 1, 0});
  EXPECT_FLOAT_EQ(GameTools::CalculateDurationToTarget({4, 1, 0}, 0.2f, 0.03f, mover->transform()),
                  GameTools::SimulateDurationToTarget({1, 1, 0}, {4, 1, 0}, 0.2f, 0.03f,
                                                      driver.world().time().deltaTime()));
}

TEST(TransformExtensionsTest, IsImmediateChildOf) {
  engine::TestDriver driver;
  engine::GameObject* parent = engine::GameObject::Create("parent");
  engine::GameObject* child = engine::GameObject::Create("child", &parent->transform());
  engine::GameObject* grandchild = engine::GameObject::Create("grandchild", &child->transform());
  EXPECT_TRUE(TransformExtensions::IsImmediateChildOf(&child->transform(), &parent->transform()));
  // A grandchild lies below the parent but not directly, so it does not count. A null on either
  // side gives false and is not followed.
  EXPECT_FALSE(TransformExtensions::IsImmediateChildOf(&grandchild->transform(), &parent->transform()));
  EXPECT_FALSE(TransformExtensions::IsImmediateChildOf(nullptr, &parent->transform()));
  EXPECT_FALSE(TransformExtensions::IsImmediateChildOf(&child->transform(), nullptr));
}

TEST(OrvanIdsTest, IdsAreTheHashesOfTheirNames) {
  // The names are spelled out again here, so a changed spelling behind an id fails the test.
  EXPECT_EQ(OrvanAnimator::Show, engine::animation::Animator::StringToHash("show"));
  EXPECT_EQ(OrvanAnimator::Selected, engine::animation::Animator::StringToHash("Selected"));
  EXPECT_NE(OrvanAnimator::IsSelected, OrvanAnimator::Selected);
  EXPECT_EQ(OrvanMaterials::Color, engine::render::ShaderProperty::Color);
  EXPECT_EQ(OrvanMaterials::Alpha, engine::render::ShaderProperty::ToId("_Alpha"));
}

}  // namespace
}  // namespace orvan
