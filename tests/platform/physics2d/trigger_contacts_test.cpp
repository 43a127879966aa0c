/*
 * Checks when the world reports Enter, Stay and Exit for trigger contacts. A listener turns each
 * report into a line of text; a test sets a pose or changes a collider, usually calls Step, then
 * takes the lines gathered since its last look and compares them. Further tests cover reports made
 * outside a step, a listener that changes the world, fast bodies, teleports, the step counter and
 * a body falling onto the ground.
 */
#include <gtest/gtest.h>

#include "platform/physics2d/physics_world2d.h"

namespace engine::physics {
namespace {

// Records every trigger report as "Phase a b".
struct Recorder {
  std::vector<std::string> events;
  // The listener holds this recorder's address, so the recorder must stay in place for as long as
  // the world reports.
  void Attach(PhysicsWorld2D& world) {
    world.SetTriggerListener([this](const TriggerEvent& e) {
      const char* phase = e.phase == TriggerPhase::Enter ? "Enter" : e.phase == TriggerPhase::Stay ? "Stay" : "Exit";
      events.push_back(std::string(phase) + " " + std::to_string(e.a) + " " + std::to_string(e.b));
    });
  }
  // Hands over the lines and leaves the list empty, so each check sees only what came since the
  // previous one. Tests also call it to throw away reports they do not check.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

class TriggerContacts : public ::testing::Test {
 protected:
  void SetUp() override { recorder.Attach(world); }

  // A unit-box trigger at the origin (group 1) and a kinematic mover far away (group 2).
  ColliderId AddTrigger() {
    triggerBody = world.CreateBody({});
    return world.CreateCollider(triggerBody, {.shape = BoxShape{}, .isTrigger = true, .group = 1});
  }
  ColliderId AddMoverCollider(ShapeDesc2D shape) {
    // The first call makes the body and later calls add to it, so several colliders can share one
    // mover. MoveTo needs such a call first, since moverBody is kNoId until then.
    if (moverBody == kNoId) moverBody = world.CreateBody({.type = BodyType::Kinematic, .position = {10, 0}});
    return world.CreateCollider(moverBody, {.shape = shape, .group = 2});
  }
  void MoveTo(Vector2 p) { world.SetBodyPose(moverBody, p, 0); }

  PhysicsWorld2D world;
  Recorder recorder;
  BodyId triggerBody = kNoId;
  BodyId moverBody = kNoId;
};

TEST_F(TriggerContacts, EnterStayExitFollowTheOverlap) {
  const ColliderId trigger = AddTrigger();
  const ColliderId mover = AddMoverCollider(CircleShape{0.25f});
  // Reports are expected to name the trigger first and the solid collider second.
  const std::string pair = " " + std::to_string(trigger) + " " + std::to_string(mover);

  world.Step(0.02f);
  EXPECT_TRUE(recorder.Take().empty());
  MoveTo({0.6f, 0});  // circle reaches 0.35 < 0.5: overlapping
  world.Step(0.02f);
  // The step that finds the overlap reports both Enter and Stay, the next one Stay alone, and the
  // step that finds it gone reports Exit without a Stay.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Enter" + pair, "Stay" + pair}));
  world.Step(0.02f);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Stay" + pair});
  EXPECT_TRUE(world.AreTouching(trigger, mover));
  MoveTo({0.8f, 0});  // 0.55 > 0.5: apart, although the broad-phase boxes still overlap
  world.Step(0.02f);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Exit" + pair});
  world.Step(0.02f);
  EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(TriggerContacts, TwoCollidersOfOneGroupMakeOneContact) {
  const ColliderId trigger = AddTrigger();
  const ColliderId first = AddMoverCollider(BoxShape{{0.2f, 0.2f}, {-0.3f, 0}});
  AddMoverCollider(BoxShape{{0.2f, 0.2f}, {0.3f, 0}});
  // At x = 0 both boxes lie inside the trigger, spanning -0.4 to -0.2 and 0.2 to 0.4. The two
  // groups share one contact, and it is named after the collider made first.
  MoveTo({0, 0});
  world.Step(0.02f);
  const std::string pair = " " + std::to_string(trigger) + " " + std::to_string(first);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Enter" + pair, "Stay" + pair}));
  EXPECT_EQ(world.ContactCount(), 1u);

  // Only the right-hand collider still overlaps: same contact, no exit.
  MoveTo({0.5f, 0});
  // At x = 0.5 the box offset by -0.3 spans 0.1 to 0.3, inside the trigger's half width of 0.5,
  // and the other spans 0.7 to 0.9, outside. One overlapping collider is enough to keep the
  // contact.
  world.Step(0.02f);
  const std::vector<std::string> events = recorder.Take();
  ASSERT_EQ(events.size(), 1u);
  // Searching back from position 0 tests for a prefix, so the check leaves open which ids the Stay
  // names.
  EXPECT_EQ(events[0].rfind("Stay", 0), 0u);
  MoveTo({5, 0});
  world.Step(0.02f);
  ASSERT_EQ(recorder.Take().size(), 1u);
  EXPECT_EQ(world.ContactCount(), 0u);
}

TEST_F(TriggerContacts, CollidersOfTheSameGroupNeverTouch) {
  const BodyId body = world.CreateBody({});
  world.CreateCollider(body, {.shape = BoxShape{}, .isTrigger = true, .group = 7});
  world.CreateCollider(body, {.shape = CircleShape{}, .group = 7});
  world.Step(0.02f);
  EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(TriggerContacts, TwoSolidCollidersMakeNoTriggerContact) {
  const BodyId body = world.CreateBody({});
  world.CreateCollider(body, {.shape = BoxShape{}, .group = 1});
  AddMoverCollider(BoxShape{});
  MoveTo({0, 0});
  world.Step(0.02f);
  EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(TriggerContacts, EndingACollidersLifeReportsTheExitAtOnce) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing and are handed the world
    // and the ids.
    void (*end)(PhysicsWorld2D&, ColliderId trigger, ColliderId mover, BodyId moverBody);
  };
  const std::vector<Case> cases = {
      {"disable the mover", [](PhysicsWorld2D& w, ColliderId, ColliderId m, BodyId) { w.SetColliderEnabled(m, false); }},
      {"disable the trigger", [](PhysicsWorld2D& w, ColliderId t, ColliderId, BodyId) { w.SetColliderEnabled(t, false); }},
      {"destroy the mover", [](PhysicsWorld2D& w, ColliderId, ColliderId m, BodyId) { w.DestroyCollider(m); }},
      {"destroy the trigger", [](PhysicsWorld2D& w, ColliderId t, ColliderId, BodyId) { w.DestroyCollider(t); }},
      {"destroy the mover body", [](PhysicsWorld2D& w, ColliderId, ColliderId, BodyId b) { w.DestroyBody(b); }},
  };
  for (const Case& c : cases) {
    // These locals hide the fixture's members, so each case starts with a world and a recorder of
    // its own.
    PhysicsWorld2D world;
    Recorder recorder;
    recorder.Attach(world);
    const ColliderId trigger = world.CreateCollider(world.CreateBody({}), {.shape = BoxShape{}, .isTrigger = true, .group = 1});
    const BodyId moverBody = world.CreateBody({.type = BodyType::Kinematic, .position = {}});
    const ColliderId mover = world.CreateCollider(moverBody, {.shape = CircleShape{}, .group = 2});
    world.Step(0.02f);
    recorder.Take();
    // No Step comes between this call and the check: the Exit has to be reported by the time the
    // call returns. The Step after it must not report the Exit a second time.
    c.end(world, trigger, mover, moverBody);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Exit " + std::to_string(trigger) + " " + std::to_string(mover)})
        << c.name;
    world.Step(0.02f);
    EXPECT_TRUE(recorder.Take().empty()) << c.name;
  }
}

TEST_F(TriggerContacts, ReenablingStartsANewContact) {
  AddTrigger();
  const ColliderId mover = AddMoverCollider(CircleShape{});
  MoveTo({0, 0});
  world.Step(0.02f);
  world.SetColliderEnabled(mover, false);
  world.Step(0.02f);
  // Drops the first contact's Enter, Stay and Exit, which leaves the Enter and Stay of the new
  // contact for the check.
  recorder.Take();
  world.SetColliderEnabled(mover, true);
  world.Step(0.02f);
  const std::vector<std::string> events = recorder.Take();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].rfind("Enter", 0), 0u);
}

TEST_F(TriggerContacts, ListenerDestroyingAColliderOnEnterIsSafe) {
  const ColliderId trigger = AddTrigger();
  const ColliderId mover = AddMoverCollider(CircleShape{});
  MoveTo({0, 0});
  std::vector<TriggerPhase> phases;
  world.SetTriggerListener([&](const TriggerEvent& e) {
    // Noted before the destroy, because an Exit reported from within DestroyCollider would run
    // this listener again and be listed ahead of its Enter. No Stay is expected once the collider
    // is gone.
    phases.push_back(e.phase);
    if (e.phase == TriggerPhase::Enter) world.DestroyCollider(mover);
  });
  world.Step(0.02f);
  EXPECT_EQ(phases, (std::vector<TriggerPhase>{TriggerPhase::Enter, TriggerPhase::Exit}));
  EXPECT_FALSE(world.HasCollider(mover));
  EXPECT_TRUE(world.HasCollider(trigger));
}

TEST(FastBodies, ThinTriggersCatchWhatTheSimulationMovesThrough) {
  // A body at 30 units/s moves 0.6 per step past a trigger 0.1 thick, at twenty different
  // phases of the step; each crossing is one Enter and one Exit.
  for (int trial = 0; trial < 20; ++trial) {
    PhysicsWorld2D world({0.0f, 0.0f});
    Recorder recorder;
    recorder.Attach(world);
    world.CreateCollider(world.CreateBody({}), {.shape = BoxShape{{0.1f, 2.0f}}, .isTrigger = true});
    // Each trial starts 0.03 further back, so twenty trials spread over one whole step of 0.6.
    // Circle and trigger overlap only while x is within 0.1 of zero, so in many trials no step
    // ends inside that stretch of 0.2. Fifteen steps carry the body 9 units, well past x = 1.
    const BodyId body = world.CreateBody({.type = BodyType::Dynamic, .position = {-3.0f - 0.03f * trial, 0.0f}});
    // Neither collider sets a group, yet the pair is expected to touch, so colliders left at the
    // default do not count as one group.
    world.CreateCollider(body, {.shape = CircleShape{0.05f}});
    world.SetLinearVelocity(body, {30.0f, 0.0f});
    for (int step = 0; step < 15; ++step) world.Step(0.02f);
    ASSERT_GT(world.BodyPosition(body).x, 1.0f) << "trial " << trial;
    int enters = 0, exits = 0;
    for (const std::string& e : recorder.Take()) {
      enters += e.starts_with("Enter");
      exits += e.starts_with("Exit");
    }
    EXPECT_EQ(enters, 1) << "trial " << trial;
    EXPECT_EQ(exits, 1) << "trial " << trial;
  }
}

TEST_F(TriggerContacts, TeleportsAreTestedWhereTheyLand) {
  AddTrigger();
  AddMoverCollider(CircleShape{0.25f});
  // A body carried by its velocity is caught on the way, but one placed by SetBodyPose is tested
  // only at its new place, so the jump from x = 10 to -10 reports nothing.
  MoveTo({-10, 0});  // across the trigger between two steps: not a crossing
  world.Step(0.02f);
  EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(TriggerContacts, MovingAColliderToAnotherBodyOrChangingItsMaterialKeepsTheContact) {
  const ColliderId trigger = AddTrigger();
  const ColliderId mover = AddMoverCollider(CircleShape{0.25f});
  MoveTo({0, 0});
  world.Step(0.02f);
  recorder.Take();
  const BodyId other = world.CreateBody({.type = BodyType::Dynamic});
  // The new body also lies at the origin, so the overlap goes on. A change of body or material
  // must not show as an Exit and a new Enter.
  world.SetColliderBody(mover, other);
  world.SetColliderMaterial(mover, 5.0f, 0.1f, 0.5f);
  EXPECT_GT(world.Mass(other), 0.0f);
  EXPECT_EQ(world.ColliderBody(mover), other);
  world.Step(0.02f);
  const std::string pair = " " + std::to_string(trigger) + " " + std::to_string(mover);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Stay" + pair});
}

TEST_F(TriggerContacts, StepCountsEveryStepIncludingZeroAndBadDeltas) {
  world.Step(0.02f);
  world.Step(0.0f);
  world.Step(-1.0f);
  world.Step(std::numeric_limits<float>::quiet_NaN());
  // Steps with a zero, negative or NaN delta are counted too, so the count equals the number of
  // calls.
  EXPECT_EQ(world.StepCount(), 4u);
}

TEST(DynamicBodies, FallUnderGravityAndRestOnStaticGround) {
  PhysicsWorld2D world;
  const BodyId ground = world.CreateBody({});
  world.CreateCollider(ground, {.shape = BoxShape{{20, 1}}});
  const BodyId box = world.CreateBody({.type = BodyType::Dynamic, .position = {0, 5}});
  world.CreateCollider(box, {.shape = BoxShape{}});
  world.Step(0.02f);
  EXPECT_LT(world.BodyPosition(box).y, 5.0f);
  EXPECT_LT(world.LinearVelocity(box).y, 0.0f);
  // 300 steps are six simulated seconds, enough to land and settle. The ground's top is at 0.5 and
  // the box is 0.5 high from its centre down, so it rests at y = 1; the tolerance leaves room for
  // a small gap or overlap at the contact.
  for (int i = 0; i < 300; ++i) world.Step(0.02f);
  EXPECT_NEAR(world.BodyPosition(box).y, 1.0f, 0.05f);
  EXPECT_GT(world.Mass(box), 0.0f);
}

}  // namespace
}  // namespace engine::physics
