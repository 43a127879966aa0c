/*
 * Drives 2D and 3D physics components through whole frames of a TestDriver world and checks the
 * trigger messages, poses and query results that come out. Logging components append a line per
 * message to a vector owned by the test, so both the set of messages and their order can be
 * compared. The 2D fixture sets up a trigger zone at the origin and a distant puck; tests move,
 * disable or destroy objects, advance a frame and read the log. Objects are created in whichever
 * world is current, so a driver must exist first, and the log must outlive that driver.
 */
#include <gtest/gtest.h>

#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collider3d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics3d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/rigidbody3d.h"
#include "platform/physics2d/trigger_handler2d.h"
#include "platform/physics2d/trigger_handler3d.h"

namespace engine::physics {
namespace {

// Writes "<own object>.<Phase>(<other object>)" into a shared log.
class TriggerLog : public Component, public ITriggerHandler2D {
 public:
  // The log is borrowed, not owned, which lets several components write into one vector and keeps
  // the order between objects visible.
  explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override { Write("Enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Write("Stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }

 private:
  void Write(const char* phase, Collider2D& other) {
    // The receiver comes first and the other object in brackets, so a zone touched by a puck
    // writes "zone.Enter(puck)" while the puck's own component writes "puck.Enter(zone)".
    log_->push_back(gameObject().name() + "." + phase + "(" + other.gameObject().name() + ")");
  }
  std::vector<std::string>* log_;
};

// Starts without a contact: the zone sits at the origin and the puck ten units along x. Tests
// create a contact by moving the puck, or by adding an object of their own, which starts at the
// origin inside the zone.
class PhysicsComponents : public ::testing::Test {
 protected:
  PhysicsComponents() {
    // Makes the fixed step as long as the step Frame() advances, so that one frame runs one fixed
    // step. With another ratio a frame could run no step or several, and the exact message lists
    // below would not match.
    driver.world().time().SetFixedDeltaTime(TestDriver::kDefaultStep);
    zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    zone->AddComponent<TriggerLog>(&log);
    puck = GameObject::Create("puck");
    puck->transform().SetPosition({10, 0, 0});
    puck->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    puck->AddComponent<TriggerLog>(&log);
  }
  // Hands over the collected messages and leaves the log empty, so an expectation covers just what
  // happened since the previous call. Calling it without using the result discards the messages of
  // a setup phase.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  // One frame with exactly one fixed step.
  void Frame() { driver.Step(TestDriver::kDefaultStep); }

  // Members are destroyed in reverse order of declaration, so this has to stay above driver.
  std::vector<std::string> log;  // outlives the world: teardown reports exits too
  TestDriver driver;
  // Plain pointers set in the constructor; a test that destroys one of these objects must not use
  // the pointer afterwards.
  GameObject* zone = nullptr;
  GameObject* puck = nullptr;
};

TEST_F(PhysicsComponents, HandlersOnBothObjectsHearEnterStayExit) {
  Frame();
  EXPECT_TRUE(Take().empty());
  // Read after the first frame, so the check below measures exactly the one step of the next
  // frame.
  const std::uint64_t steps = Physics2D::Current().stepCount();
  puck->transform().SetPosition({0.5f, 0, 0});
  Frame();
  EXPECT_EQ(Physics2D::Current().stepCount(), steps + 1);
  // The step that starts a contact reports Enter and Stay together, with both objects hearing
  // Enter before either hears Stay.
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter(puck)", "puck.Enter(zone)", "zone.Stay(puck)",
                                              "puck.Stay(zone)"}));
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Stay(puck)", "puck.Stay(zone)"}));
  // Three units away is clear of the zone. The step that finds them apart sends Exit without a
  // last Stay.
  puck->transform().SetPosition({3, 0, 0});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Exit(puck)", "puck.Exit(zone)"}));
}

// Contacts are counted per pair of objects, not per pair of colliders. Circle and offset box both
// lie in the zone, yet each side hears one Enter and one Stay instead of two.
TEST_F(PhysicsComponents, TwoCollidersOnOneObjectGiveOneContact) {
  puck->AddComponent<BoxCollider2D>()->SetOffset({0.3f, 0});
  puck->transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter(puck)", "puck.Enter(zone)", "zone.Stay(puck)",
                                              "puck.Stay(zone)"}));
  // Disabling one of the two keeps the contact alive.
  puck->GetComponent<CircleCollider2D>()->SetEnabled(false);
  // The box still touches, so the contact must go on as Stay, with neither an Exit nor a second
  // Enter.
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Stay(puck)", "puck.Stay(zone)"}));
}

// Runs three ways of ending a contact without moving anything, and checks who hears the Exit.
TEST_F(PhysicsComponents, ContactEndsWhenColliderOrObjectGoesAway) {
  struct Case {
    const char* name;
    // Applied to the touching object between two frames.
    std::function<void(GameObject* puck)> end;
    // Messages due right after end returns, before another step has run.
    std::vector<std::string> expected;
  };
  // A deactivated (or pooled) object hears nothing more itself; a dying one may still hear
  // its own exit while its handlers live.
  const std::vector<Case> cases = {
      {"collider disabled",
       [](GameObject* p) { p->GetComponent<CircleCollider2D>()->SetEnabled(false); },
       {"zone.Exit(puck)", "puck.Exit(zone)"}},
      {"object deactivated", [](GameObject* p) { p->SetActive(false); }, {"zone.Exit(puck)"}},
      {"object destroyed at once", [](GameObject* p) { Object::DestroyImmediate(p); },
       {"zone.Exit(puck)", "puck.Exit(zone)"}},
  };
  for (const Case& c : cases) {
    GameObject* p = GameObject::Create("puck");
    // The handle lets the loop tell later whether the object still exists, which the plain pointer
    // cannot show after DestroyImmediate.
    const Ref<GameObject> handle(p);
    p->AddComponent<TriggerLog>(&log);
    p->AddComponent<CircleCollider2D>();
    // The new object sits at the origin inside the zone, so this frame starts the contact; the
    // Take() after it drops the Enter and Stay messages.
    Frame();
    Take();
    c.end(p);
    // No frame lies between the change and this check, so the Exit has to be sent from within the
    // disabling, deactivating or destroying call itself.
    EXPECT_EQ(Take(), c.expected) << c.name;
    Frame();
    // After the next step nobody may report the puck again, neither by a late Stay nor by a second
    // Exit. The fixture's own puck has the same name but is still ten units away.
    for (const std::string& e : Take()) EXPECT_EQ(e.find("(puck)"), std::string::npos) << c.name << ": " << e;
    // Removes the object in the two cases that leave it alive, so the next pass starts with an
    // empty zone. In the destroyed case the handle is false and the stale pointer is not touched.
    if (handle) Object::DestroyImmediate(handle.Get());
  }
}

// Ends the contact from inside its own Enter, the way a pickup destroys what touched it.
class EndOnEnter : public Component, public ITriggerHandler2D {
 public:
  explicit EndOnEnter(std::function<void(Collider2D&)> end) : end_(std::move(end)) {}
  // Runs while the physics step is still handing out messages, so the contact can vanish before
  // the other side has heard its Enter.
  void OnTriggerEnter2D(Collider2D& other) override { end_(other); }

 private:
  std::function<void(Collider2D&)> end_;
};

// The pickup's turn for Enter comes after the zone's, and by then the contact is over. It heard no
// Enter, so it must not hear an Exit, while the zone heard Enter and must get the matching Exit.
TEST_F(PhysicsComponents, AContactEndedByAnEnterHandlerIsNeverExitedUnannounced) {
  const std::vector<std::pair<const char*, std::function<void(Collider2D&)>>> ends = {
      {"other destroyed", [](Collider2D& other) { Object::DestroyImmediate(&other.gameObject()); }},
      {"other collider off", [](Collider2D& other) { other.SetEnabled(false); }},
  };
  for (const auto& [name, end] : ends) {
    // Added after the zone's TriggerLog; the expected list needs the Enter to be logged before
    // this handler ends the contact.
    zone->AddComponent<EndOnEnter>(end);
    GameObject* p = GameObject::Create("pickup");
    const Ref<GameObject> handle(p);
    p->AddComponent<CircleCollider2D>();
    p->AddComponent<TriggerLog>(&log);
    // Drops messages left over from the previous pass.
    Take();
    Frame();
    // No Stay appears, although a contact's first step normally sends one, because the contact
    // ended during Enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter(pickup)", "zone.Exit(pickup)"})) << name;
    Frame();
    EXPECT_TRUE(Take().empty()) << name;
    // Takes this pass's handler off the zone; otherwise it would also act on the next pass's
    // pickup, and two endings would be mixed.
    Object::DestroyImmediate(zone->GetComponent<EndOnEnter>());
    if (handle) Object::DestroyImmediate(handle.Get());
  }
}

// Changes to how a collider is attached or weighted must not show up as an Exit followed by a new
// Enter. Exact comparison with the two Stay messages would reveal such a restart.
TEST_F(PhysicsComponents, AddingARigidbodyOrChangingDensityKeepsTheContact) {
  puck->transform().SetPosition({0.5f, 0, 0});
  Frame();
  Take();
  const std::vector<std::string> staying = {"zone.Stay(puck)", "puck.Stay(zone)"};
  auto* body = puck->AddComponent<Rigidbody2D>();
  // Kinematic, so that gravity does not move the puck while the contact is being watched.
  body->SetBodyType(BodyType::Kinematic);
  Frame();
  EXPECT_EQ(Take(), staying);
  EXPECT_EQ(puck->GetComponent<CircleCollider2D>()->attachedRigidbody(), body);
  puck->GetComponent<CircleCollider2D>()->SetDensity(4.0f);
  Frame();
  EXPECT_EQ(Take(), staying);
  // Takes the body away from under a collider that stays; the contact has to survive this
  // direction too.
  Object::DestroyImmediate(body);
  Frame();
  EXPECT_EQ(Take(), staying);
}

TEST_F(PhysicsComponents, DeferredDestroyReportsExitAtTheEndOfTheFrame) {
  puck->transform().SetPosition({0, 0, 0});
  Frame();
  Take();
  // Unlike DestroyImmediate, this leaves the puck alive until the end of the coming frame. After
  // that frame the puck pointer is stale and is not used again.
  Object::Destroy(puck);
  Frame();  // this frame's step still sees the puck; its destruction at the end ends the contact
  const std::vector<std::string> events = Take();
  ASSERT_FALSE(events.empty());
  // Searches for the zone's Exit instead of comparing the whole list, because the same frame may
  // also contain the Stay messages of its step.
  EXPECT_NE(std::find(events.begin(), events.end(), "zone.Exit(puck)"), events.end());
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsComponents, RayAgainstTheWallLayerFromTheShippedLayerFile) {
  Physics2D& physics = Physics2D::Current();
  // An ASSERT, since the layer index and the mask below mean nothing if the names failed to load.
  ASSERT_TRUE(physics.layers().LoadFile(std::string(ZORP_SOURCE_DIR) + "/data/physics/layers.json"));
  const int wallLayer = physics.layers().NameToLayer("Wall");
  GameObject* wall = GameObject::Create("wall");
  wall->SetLayer(wallLayer);
  wall->transform().SetPosition({0, 5, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  const auto hit = physics.Raycast({0, -3}, {0, 1}, 20, physics.layers().GetMask({"Wall"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), wall);  // the trigger zone on "Default" is not in the mask
  // The wall is 1 high and centred at y = 5, so its lower face is at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit->point.y, 4.5f, 1e-4f);
  EXPECT_EQ(hit->normal, Vector2(0, -1));
  // The query sees a transform moved since the last step.
  wall->transform().SetPosition({0, 8, 0});
  // No frame has run since the move, so the query itself must pick up the new pose: 8 - 0.5 = 7.5.
  EXPECT_NEAR(physics.Raycast({0, -3}, {0, 1}, 20, MaskOfLayer(wallLayer))->point.y, 7.5f, 1e-4f);
  // Moving to another layer takes it out of the mask.
  wall->SetLayer(0);
  EXPECT_FALSE(physics.Raycast({0, -3}, {0, 1}, 20, MaskOfLayer(wallLayer)));
}

TEST_F(PhysicsComponents, BoundsFollowTheTransformAndItsScale) {
  GameObject* box = GameObject::Create("box");
  box->AddComponent<BoxCollider2D>()->SetSize({2, 1});
  box->transform().SetPosition({3, 4, 1});
  box->transform().SetLocalScale({2, 2, 1});
  // Read without running a frame. Size times scale gives 2 * 2 = 4 by 1 * 2 = 2; the depth is
  // zero, but the centre keeps the transform's z of 1.
  const Bounds bounds = box->GetComponent<BoxCollider2D>()->bounds();
  EXPECT_EQ(bounds.center, Vector3(3, 4, 1));
  EXPECT_EQ(bounds.Size(), Vector3(4, 2, 0));
}

// Colliders take their pose and scale from the transform only when its world matrix changed:
// after steps standing still, a move, a scale or a new parent of an object above still reaches
// the physics world at the next step.
TEST_F(PhysicsComponents, AStillColliderFollowsAParentThatMovesScalesOrChangesLater) {
  GameObject* holder = GameObject::Create("holder");
  GameObject* other = GameObject::Create("other");
  other->transform().SetPosition({-10, 0, 0});
  puck->SetParent(holder);
  puck->transform().SetLocalPosition({10, 0, 0});
  // Several still steps first, so the later changes meet a collider that has already settled.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(Take().empty());
  // World x becomes -9.5 + 10 = 0.5, though the puck's own local position is unchanged.
  holder->transform().SetPosition({-9.5f, 0, 0});  // the puck lands in the zone
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter(puck)", "puck.Enter(zone)", "zone.Stay(puck)",
                                              "puck.Stay(zone)"}));
  for (int i = 0; i < 3; ++i) Frame();
  Take();
  // Scaling the parent also stretches the child's offset: -9.5 + 3 * 10 = 20.5.
  holder->transform().SetLocalScale({3, 3, 1});  // the puck moves out to x = 20.5
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Exit(puck)", "puck.Exit(zone)"}));
  // Diameter 2 * 0.25 = 0.5, times the parent's scale of 3, gives 1.5.
  EXPECT_NEAR(puck->GetComponent<CircleCollider2D>()->bounds().Size().x, 1.5f, 1e-4f) << "the radius scaled too";
  Frame();
  // The new parent stands at x = -10, so the local offset of 10 brings the puck back to the zone's
  // centre.
  puck->SetParent(other, false);  // keeps its local place (10, 0): x = 0, in the zone
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter(puck)", "puck.Enter(zone)", "zone.Stay(puck)",
                                              "puck.Stay(zone)"}));
}

TEST_F(PhysicsComponents, ScreenRayFindsCollidersAtTheirDepth) {
  puck->transform().SetPosition({2, 2, 5});
  const auto hit = Physics2D::Current().GetRayIntersection({2, 2, -10}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), puck);
  // The ray runs along z from -10 to the puck's depth of 5, hence 15.
  EXPECT_NEAR(hit->distance, 15.0f, 1e-4f);
}

TEST_F(PhysicsComponents, DrivenSteppingReplacesTheFixedHook) {
  Physics2D& physics = Physics2D::Current();
  // From here frames go on but no longer step the physics; only explicit Step() calls do.
  physics.SetAutoStep(false);
  const std::uint64_t steps = physics.stepCount();
  puck->transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(physics.stepCount(), steps);
  // The puck already stands in the zone, but without a step no contact is detected.
  EXPECT_TRUE(Take().empty());
  physics.Step(1.0f / 30.0f);
  EXPECT_EQ(physics.stepCount(), steps + 1);
  EXPECT_FLOAT_EQ(physics.lastStepDelta(), 1.0f / 30.0f);
  // Enter and Stay for both objects make four messages.
  EXPECT_EQ(Take().size(), 4u);
  physics.SetAutoStep(true);
  Frame();
  // One step was driven by hand and one came from the frame after automatic stepping was switched
  // back on.
  EXPECT_EQ(physics.stepCount(), steps + 2);
}

TEST_F(PhysicsComponents, DynamicBodyFallsAndWritesItsTransform) {
  GameObject* crate = GameObject::Create("crate");
  crate->transform().SetPosition({0, 10, 2});
  crate->AddComponent<BoxCollider2D>();
  Rigidbody2D* body = crate->AddComponent<Rigidbody2D>();  // added after the collider: it joins
  EXPECT_GT(body->mass(), 0.0f);
  driver.StepFrames(30);
  EXPECT_LT(crate->transform().position().y, 9.0f);
  // The simulation works in x and y, so writing the pose back must leave the depth set by the user
  // alone.
  EXPECT_FLOAT_EQ(crate->transform().position().z, 2.0f);
  EXPECT_LT(body->velocity().y, 0.0f);
  // Teleporting by transform moves the body too.
  crate->transform().SetPosition({0, 50, 2});
  Frame();
  // One frame of falling costs far less than a unit. A body left at its old height would have
  // pulled the crate back below 10.
  EXPECT_GT(crate->transform().position().y, 49.0f);
  EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->attachedRigidbody(), body);
}

TEST_F(PhysicsComponents, KinematicBodyMovesByVelocity) {
  GameObject* mover = GameObject::Create("mover");
  Rigidbody2D* body = mover->AddComponent<Rigidbody2D>();
  body->SetBodyType(BodyType::Kinematic);
  mover->AddComponent<CircleCollider2D>();
  body->SetVelocity({6, 0});
  driver.StepFrames(10);
  // Ten frames at 6 units per second give 1.0, that is 1/60 second per frame.
  EXPECT_NEAR(mover->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsComponents, EachWorldHasItsOwnPhysics) {
  Physics2D* first = &Physics2D::Current();
  TestDriver other;  // becomes current for its scope
  EXPECT_NE(&Physics2D::Current(), first);
  // In the first world this ray would cross the zone at the origin and reach the puck at x = 10;
  // the new world holds neither.
  EXPECT_TRUE(Physics2D::Current().RaycastAll({-5, 0}, {1, 0}, 20).empty());
}

TEST(Physics3DComponents, CastsFollowTransformsAndExplosionsLaunchPieces) {
  TestDriver driver;
  GameObject* target = GameObject::Create("target");
  target->AddComponent<SphereCollider3D>()->SetRadius(1);
  target->transform().SetPosition({0, 0, 10});
  GameObject* box = GameObject::Create("box");
  box->AddComponent<BoxCollider3D>();
  box->transform().SetPosition({0, 0, 5});
  // No frame has run yet, so the cast has to read the transforms as they stand. Hits come nearest
  // first, although the target was created before the box.
  auto hits = Physics3D::Current().RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0].collider->gameObject(), box);
  EXPECT_EQ(&hits[1].collider->gameObject(), target);
  // Deactivating takes the collider out of queries at once, which leaves the target alone in the
  // sweep.
  box->SetActive(false);
  hits = Physics3D::Current().SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  // Distance to first touch: 10 minus the target's radius 1 minus the swept radius 0.5.
  EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);

  GameObject* piece = GameObject::Create("piece");
  Rigidbody3D* body = piece->AddComponent<Rigidbody3D>();
  // The blast is centred on the piece itself, so there is no outward direction and the push goes
  // straight up. VelocityChange sets the speed to 5 whatever the mass.
  body->AddExplosionForce(5, piece->transform().position(), 1, 1, ForceMode::VelocityChange);
  EXPECT_EQ(body->velocity(), Vector3(0, 5, 0));
  driver.StepFrames(3);
  EXPECT_GT(piece->transform().position().y, 0.0f);
  // The piece is still rising here; as a kinematic body it must stop where it is despite that
  // leftover velocity.
  body->SetIsKinematic(true);
  const Vector3 resting = piece->transform().position();
  driver.StepFrames(5);
  EXPECT_EQ(piece->transform().position(), resting);
}

// Logs 3D reports as "<own object>.<Phase>(<other object>)".
class TriggerLog3D : public Component, public ITriggerHandler3D {
 public:
  explicit TriggerLog3D(std::vector<std::string>* log) : log_(log) {}
  // Just Enter and Exit are recorded, so steps during a lasting contact add nothing to the log.
  void OnTriggerEnter(Collider3D& other) override { Write("Enter", other); }
  void OnTriggerExit(Collider3D& other) override { Write("Exit", other); }

 private:
  void Write(const char* phase, Collider3D& other) {
    log_->push_back(gameObject().name() + "." + phase + "(" + other.gameObject().name() + ")");
  }
  std::vector<std::string>* log_;
};

TEST(Physics3DComponents, TriggersReportEachFixedStepAndExitOnDisable) {
  // Declared before the driver so that it still exists when the world is torn down and handlers
  // may write again.
  std::vector<std::string> log;
  TestDriver driver;
  GameObject* box = GameObject::Create("hitbox");
  box->AddComponent<BoxCollider3D>()->SetIsTrigger(true);
  box->AddComponent<TriggerLog3D>(&log);
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({5, 0, 0});
  ball->AddComponent<SphereCollider3D>();
  driver.StepFrames(3);
  EXPECT_TRUE(log.empty());
  ball->transform().SetPosition({0.5f, 0, 0});
  driver.StepFrames(3);
  EXPECT_EQ(log, std::vector<std::string>{"hitbox.Enter(ball)"});
  ball->SetActive(false);
  // The Exit arrives from within SetActive(false), with no step in between. The ball carries no
  // logger, so just the hitbox's side shows.
  EXPECT_EQ(log, (std::vector<std::string>{"hitbox.Enter(ball)", "hitbox.Exit(ball)"}));
  log.clear();
  ball->SetActive(true);
  driver.StepFrames(2);
  // Coming back counts as a new contact and starts with its own Enter.
  EXPECT_EQ(log, std::vector<std::string>{"hitbox.Enter(ball)"});
  log.clear();
  // Its collider goes before its handler, which still hears the exit.
  Object::DestroyImmediate(box);
  EXPECT_EQ(log, std::vector<std::string>{"hitbox.Exit(ball)"});
}

// Destroys whatever touches it while Enter messages are still being handed out.
class DestroyOnEnter3D : public Component, public ITriggerHandler3D {
 public:
  void OnTriggerEnter(Collider3D& other) override { Object::DestroyImmediate(&other.gameObject()); }
};

TEST(Physics3DComponents, AContactEndedByAnEnterHandlerIsNeverExitedUnannounced) {
  std::vector<std::string> log;
  TestDriver driver;
  GameObject* box = GameObject::Create("hitbox");
  box->AddComponent<BoxCollider3D>()->SetIsTrigger(true);
  box->AddComponent<TriggerLog3D>(&log);
  box->AddComponent<DestroyOnEnter3D>();
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SphereCollider3D>();
  ball->AddComponent<TriggerLog3D>(&log);
  driver.StepFrames(2);
  // The ball logs nothing: it was destroyed before its own Enter, so it gets no Exit either. The
  // second step adds no further message for the vanished ball.
  EXPECT_EQ(log, (std::vector<std::string>{"hitbox.Enter(ball)", "hitbox.Exit(ball)"}));
}

}  // namespace
}  // namespace engine::physics
