/*
 * Flies an object to a UI element placed in screen pixels and checks what surrounds the flight:
 * optional bounce, delay, trail and a single completion event. The flight hands the travel to a
 * separate mover and polls it, so the end is noticed a frame after arrival. The element may move
 * or vanish on the way, and the mover may vanish too. The last tests cover an object that drifts
 * around a point or a target without a final arrival.
 */
#include "toolkit/motion/movement/move_to_ui.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/particle_system.h"
#include "tests/toolkit/foundation/screen/screen_fixture.h"
#include "toolkit/motion/movement/arc_movement.h"
#include "toolkit/motion/movement/floaty_follow.h"

namespace orvan {
namespace {

using engine::Vector3;

// A 960 x 540 screen seen by an orthographic camera 10 units tall: screen (480, 270) is the
// world origin, and each pixel is 1/54 of a unit.
struct FlightRig : testing::ScreenFixture {
  engine::GameObject* flyer = nullptr;
  MoveToUI* flight = nullptr;
  Arc_Movement* mover = nullptr;
  engine::render::TrailRenderer* trail = nullptr;
  engine::GameObject* element = engine::GameObject::Create("element");
  int completions = 0;

  explicit FlightRig(MoveToUI::UIMode mode) {
    // The camera relates pixels to world positions, so it exists before a flight can start. The
    // base fixture is built ahead of the rig's own members, which lets element be created in its
    // initialiser.
    AddMainCamera();
    flyer = engine::GameObject::Create("flyer");
    flyer->transform().SetPosition({3.0f, 2.0f, 0.0f});
    mover = flyer->AddComponent<Arc_Movement>();
    mover->duration = 1.0f;
    trail = flyer->AddComponent<engine::render::TrailRenderer>();
    // Off before the flight, so the checks can tell that the flight switches it on and off again.
    trail->emitting = false;
    flight = flyer->AddComponent<MoveToUI>();
    flight->movement = mover;
    flight->movementDelay = 0.0f;
    flight->hasTrailRenderer = true;
    flight->trail = trail;
    flight->uiMode = mode;
    flight->moveComplete.Subscribe([this] { ++completions; });
    element->transform().SetPosition({480.0f, 270.0f, 0.0f});
  }
  Vector3 position() const { return flyer->transform().position(); }
};

TEST(MoveToUITest, ScreenSpaceFlightStartsAtOnceAndEndsOnTheElement) {
  for (MoveToUI::UIMode mode : {MoveToUI::UIMode::ScreenSpaceOverlay, MoveToUI::UIMode::ScreenSpaceCamera}) {
    SCOPED_TRACE(static_cast<int>(mode));
    FlightRig rig(mode);
    rig.element->transform().SetPosition({480.0f + 54.0f, 270.0f, 0.0f});  // world (1, 0)
    rig.flight->MoveToUITarget(rig.element->transform());
    EXPECT_TRUE(rig.mover->IsMoving());  // no bounce, no delay: the mover runs in this call
    EXPECT_TRUE(rig.trail->emitting);
    rig.driver.StepFrames(4, 0.25f);  // the mover arrives in its fourth step
    EXPECT_EQ(rig.completions, 0);
    rig.driver.Step(0.25f);  // the flight sees it at its next poll
    EXPECT_NEAR(rig.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rig.position().y, 0.0f, 1e-3f);
    EXPECT_EQ(rig.completions, 1);
    EXPECT_FALSE(rig.trail->emitting);
  }
}

TEST(MoveToUITest, FollowsAMovingElementAndKeepsItsLastPlaceWhenItIsDestroyed) {
  FlightRig rig(MoveToUI::UIMode::ScreenSpaceOverlay);
  rig.flight->MoveToUITarget(rig.element->transform());
  rig.driver.Step(0.25f);
  // 108 pixels left is 108 / 54 = 2 units, and 54 pixels up is 1 unit.
  rig.element->transform().SetPosition({480.0f - 108.0f, 270.0f + 54.0f, 0.0f});  // world (-2, 1)
  rig.driver.Step(0.25f);
  engine::Object::Destroy(rig.element);
  // Half of the one-second flight is left, which takes two steps; the others leave time for the
  // poll and would expose a second completion.
  rig.driver.StepFrames(6, 0.25f);
  EXPECT_EQ(rig.completions, 1);
  EXPECT_NEAR(rig.position().x, -2.0f, 1e-3f);
  EXPECT_NEAR(rig.position().y, 1.0f, 1e-3f);
}

TEST(MoveToUITest, ADestroyedMoverEndsTheFlight) {
  FlightRig rig(MoveToUI::UIMode::ScreenSpaceOverlay);
  rig.flight->MoveToUITarget(rig.element->transform());
  // Just the mover component goes; the flyer, its trail and the flight stay, so the flight must
  // notice the loss by itself and still finish.
  engine::Object::Destroy(rig.mover);
  rig.driver.StepFrames(2, 0.25f);
  EXPECT_EQ(rig.completions, 1);
  EXPECT_FALSE(rig.trail->emitting);
}

TEST(MoveToUITest, BounceAndDelayComeBeforeTheFlight) {
  FlightRig rig(MoveToUI::UIMode::ScreenSpaceOverlay);
  rig.flight->bounceAtStart = true;
  rig.flight->movementDelay = 0.5f;
  rig.flight->MoveToUITarget(rig.element->transform());
  rig.driver.StepFrames(35, 0.01f);  // the bounce up is over
  // 0.35 s in, the flyer stands a full bounce of 1.6 above its starting height of 2.
  EXPECT_NEAR(rig.position().y, 2.0f + 1.6f, 1e-3f);
  EXPECT_FALSE(rig.mover->IsMoving());
  rig.driver.StepFrames(27, 0.01f);  // settled by 0.4 of the bounce, then the delay runs
  // After 0.62 s it has sunk by 0.4 * 1.6 = 0.64, from 3.6 to 2.96.
  EXPECT_NEAR(rig.position().y, 2.0f + 0.6f * 1.6f, 1e-3f);
  EXPECT_FALSE(rig.mover->IsMoving());
  rig.driver.StepFrames(52, 0.01f);
  EXPECT_TRUE(rig.mover->IsMoving());
}

TEST(FloatyFollowTest, DriftsAroundAFixedPointForEver) {
  testing::ScreenFixture screen;
  engine::GameObject* object = engine::GameObject::Create("floaty");
  auto* floaty = object->AddComponent<FloatyFollow>();
  floaty->faceCamera = true;  // without a main camera it simply does not turn
  floaty->FollowTargetPosition({2.0f, 1.0f, 0.0f});
  screen.driver.Step(0.1f);
  EXPECT_GE(floaty->randomness, FloatyFollow::kRandomnessMin);
  EXPECT_LE(floaty->randomness, FloatyFollow::kRandomnessMax);
  const float reach = floaty->noiseMagnitude * floaty->randomness + 0.05f;
  // These 30 s give the object time to get from the origin to its point before distances are
  // measured.
  screen.driver.StepFrames(600, 0.05f);
  for (int i = 0; i < 100; ++i) {
    screen.driver.Step(0.05f);
    // A drift of one reach on three axes at once is about 1.73 reaches long, so 1.8 covers the
    // diagonal.
    EXPECT_LE(Vector3::Distance(object->transform().position(), {2.0f, 1.0f, 0.0f}), reach * 1.8f);
  }
}

TEST(FloatyFollowTest, KeepsTheLastTargetPositionWhenTheTargetGoes) {
  testing::ScreenFixture screen;
  screen.AddMainCamera();
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetPosition({-1.0f, 0.0f, 0.0f});
  auto* floaty = engine::GameObject::Create("floaty")->AddComponent<FloatyFollow>();
  floaty->FollowTarget(&target->transform());
  screen.driver.Step(0.05f);
  engine::Object::Destroy(target);
  screen.driver.StepFrames(10, 0.05f);
  EXPECT_EQ(floaty->targetPosition, Vector3(-1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace orvan
