/*
 * Checks small scene behaviours that float, turn, delay, change layers or control a cursor. A test
 * creates its TestDriver before any object, sets the component's public fields, and then either
 * steps frames or calls the component directly. Objects that are expected to vanish are watched
 * through engine::Ref, which tests false once its object is gone. Delays are checked with explicit
 * frame times, so the expected moment can be added up by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/physics2d/physics2d.h"
#include "toolkit/motion/behaviours/cursor_control.h"
#include "toolkit/motion/behaviours/scene_behaviours.h"
#include "toolkit/motion/behaviours/transform_behaviours.h"

namespace orvan {
namespace {

using engine::Vector3;

// The object starts at y = 2 with an amplitude of 0.5, so it must stay between 1.5 and 2.5, give
// or take rounding.
TEST(FloatingBehaviourTest, BobsOnlyVerticallyWithinItsAmplitude) {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("float");
  object->transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* floating = object->AddComponent<FloatingBehaviour>();
  floating->StartFloating();
  // Both start outside the reachable range, so the first sample replaces them.
  float lowest = 10.0f, highest = -10.0f;
  for (int i = 0; i < 240; ++i) {
    driver.Step();
    const Vector3 p = object->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_GE(lowest, 2.0f - 0.5f - 1e-5f);
  EXPECT_LE(highest, 2.0f + 0.5f + 1e-5f);
  // Staying within bounds would also hold for an object at rest; a travel above 0.5, half the full
  // range of 1, rules that out.
  EXPECT_GT(highest - lowest, 0.5f);  // it does move
}

// A set flag removes that component from the direction. With only y set, (3, 4, 0) becomes (3, 0,
// 0) and the forward vector (1, 0, 0). All three set would leave no direction, so that case acts
// as if none were set.
TEST(LookAtTargetTest, AxisFlagsZeroTheirComponentsUnlessAllAreSet) {
  struct Case {
    Bool3 axes;
    Vector3 expectedForward;
  };
  const Vector3 toTarget = Vector3(3.0f, 4.0f, 0.0f).Normalized();
  const Case cases[] = {
      {{true, true, true}, toTarget},
      {{false, false, false}, toTarget},
      {{false, true, false}, {1.0f, 0.0f, 0.0f}},  // the default: turns about the vertical only
  };
  for (const Case& c : cases) {
    engine::TestDriver driver;
    auto* look = engine::GameObject::Create("looker")->AddComponent<LookAtTarget>();
    // The default offset adds a half turn, which would reverse every expected forward vector here.
    look->offSet = Vector3::Zero();
    look->axisToUse = c.axes;
    look->SetTarget(Vector3(3.0f, 4.0f, 0.0f));
    driver.Step();
    const Vector3 forward = look->transform().forward();
    EXPECT_NEAR(forward.x, c.expectedForward.x, 1e-4f);
    EXPECT_NEAR(forward.y, c.expectedForward.y, 1e-4f);
    EXPECT_NEAR(forward.z, c.expectedForward.z, 1e-4f);
  }
}

TEST(LookAtTargetTest, TheDefaultOffsetTurnsHalfWayRoundAndAZeroDirectionKeepsTheRotation) {
  engine::TestDriver driver;
  auto* look = engine::GameObject::Create("looker")->AddComponent<LookAtTarget>();
  look->SetTarget(Vector3(0.0f, 0.0f, 5.0f));
  driver.Step();
  EXPECT_NEAR(look->transform().forward().z, -1.0f, 1e-4f);
  // The target straight above differs only in y, which the default axes remove. The zero direction
  // that remains must leave the rotation exactly as it was.
  const engine::Quaternion before = look->transform().rotation();
  look->SetTarget(Vector3(0.0f, 7.0f, 0.0f));  // only up: zeroed by the default axes
  driver.Step();
  EXPECT_EQ(engine::Quaternion::Angle(look->transform().rotation(), before), 0.0f);
}

// The first three frames use 0.75 of the delay of 1. After the second call another 0.75 passes:
// 1.5 since the first call, yet the object lives. Two more frames make 1.25 since the second call,
// and it is gone.
TEST(DestroyDelayTest, ASecondCallRestartsTheDelay) {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("doomed");
  auto* destroy = object->AddComponent<DestroyDelay>();
  destroy->destroyDelay = 1;
  const engine::Ref<engine::GameObject> ref(object);
  destroy->Destroy();
  driver.StepFrames(3, 0.25f);
  destroy->Destroy();
  driver.StepFrames(3, 0.25f);
  EXPECT_TRUE(ref);
  driver.StepFrames(2, 0.25f);
  EXPECT_FALSE(ref);
}

TEST(AnimationDelayTest, HoldsTheStateThenRestoresAPlayingSpeed) {
  struct Case {
    float range, defaultSpeed, restored;
  };
  // A default speed of 0 is restored as 1, since restoring 0 would leave the animator frozen after
  // the delay.
  for (const Case c : {Case{0.0f, 1.0f, 1.0f}, Case{0.0f, 0.0f, 1.0f}, Case{0.5f, 2.0f, 2.0f}}) {
    engine::TestDriver driver;
    auto* animator = engine::GameObject::Create("anim")->AddComponent<engine::animation::Animator>();
    AnimationDelay delay;
    delay.delayRange = c.range;
    delay.defaultTimeSpeed = c.defaultSpeed;
    const std::string name = "Idle";
    const engine::animation::StateInfo state{name, 0.0f};
    delay.OnStateEnter(*animator, state);
    EXPECT_EQ(animator->speed(), 0.0f);
    // The range is an upper limit for the delay and not its exact length, so only the limit is
    // checked.
    EXPECT_LE(delay.maxTime, c.range);
    // Forty updates cover about 0.67 seconds, more than the longest range of 0.5. The fixed limit
    // makes a delay that never ends fail the test instead of hanging it.
    for (int i = 0; i < 40 && delay.active; ++i) delay.OnStateUpdate(*animator, state, 1.0f / 60.0f);
    EXPECT_FALSE(delay.active);
    EXPECT_EQ(animator->speed(), c.restored);
  }
}

TEST(LayerSwitchTest, MovesItsObjectsOnlyToAKnownLayer) {
  engine::TestDriver driver;
  // A layer's number is its place in this list: Default is 0, Wall 1 and UI 2.
  ASSERT_TRUE(engine::physics::Physics2D::Current().layers().LoadJson(R"({"layers": ["Default", "Wall", "UI"]})"));
  engine::GameObject* a = engine::GameObject::Create("a");
  a->SetLayer(1);
  engine::GameObject* child = engine::GameObject::Create("child", &a->transform());
  auto* empty = engine::GameObject::Create("empty")->AddComponent<LayerSwitch>();
  auto* layerSwitch = engine::GameObject::Create("switch")->AddComponent<LayerSwitch>();
  layerSwitch->objects = {a};
  // The first frame records the layer of the listed object as the default; a switch with an empty
  // list records 0.
  driver.Step();
  EXPECT_EQ(empty->defaultLayer, 0);
  EXPECT_EQ(layerSwitch->defaultLayer, 1);
  // An unknown name must leave the object on layer 1 and not drop it to layer 0.
  layerSwitch->newLayer = "Nowhere";
  layerSwitch->SetNewLayer();
  EXPECT_EQ(a->layer(), 1);
  layerSwitch->newLayer = "UI";
  layerSwitch->SetNewLayer();
  EXPECT_EQ(a->layer(), 2);
  EXPECT_EQ(child->layer(), 0);  // children stay
}

TEST(CursorControlTest, RemovesItsParentOrItselfWhenItWakes) {
  engine::TestDriver driver;
  engine::GameObject* parent = engine::GameObject::Create("cursor root");
  engine::GameObject* cursor = engine::GameObject::Create("cursor", &parent->transform());
  // Taken before the frame runs, because the raw pointers can't be used to ask whether the objects
  // still exist.
  const engine::Ref<engine::GameObject> parentRef(parent), cursorRef(cursor);
  cursor->AddComponent<CursorControl>();
  engine::GameObject* lone = engine::GameObject::Create("lone cursor");
  const engine::Ref<engine::GameObject> loneRef(lone);
  lone->AddComponent<CursorControl>();
  // The first cursor has a parent and takes it down, itself included; the lone one has no parent
  // and removes only its own object.
  driver.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(cursorRef);
  EXPECT_FALSE(loneRef);
}

TEST(CursorControlTest, FollowsTheDeviceTypeItIsMadeFor) {
  engine::TestDriver driver;
  // It removes its own object when it wakes, at the end of the frame: until then it works.
  CursorControl& cursor = *engine::GameObject::Create("cursor")->AddComponent<CursorControl>();
  engine::GameObject* graphics = engine::GameObject::Create("graphics");
  cursor._graphics = graphics;
  cursor.specifiedDeviceType = DeviceType::All;  // passes before any device is detected
  int mouse = 0, controller = 0;
  // The handlers count calls over both device changes below, and each event must fire exactly once
  // in total.
  CursorControl::OnMouseInput->Subscribe([&] { ++mouse; });
  CursorControl::OnControllerInput->Subscribe([&] { ++controller; });
  cursor.InputDeviceHasChanged(DeviceType::All, ControlType::Pointer, nullptr);
  EXPECT_TRUE(CursorControl::CursorActive.Get());
  EXPECT_TRUE(graphics->activeSelf());
  // The reported type matches the specified one again, yet touch input must hide the cursor: a
  // match alone doesn't show it.
  cursor.specifiedDeviceType = DeviceType::Touch;
  cursor.InputDeviceHasChanged(DeviceType::Touch, ControlType::Pointer, nullptr);
  EXPECT_FALSE(CursorControl::CursorActive.Get());
  EXPECT_FALSE(graphics->activeSelf());
  EXPECT_EQ(mouse, 1);
  EXPECT_EQ(controller, 1);
}

}  // namespace
}  // namespace orvan
