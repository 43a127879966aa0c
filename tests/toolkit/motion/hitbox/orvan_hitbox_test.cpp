/*
 * Drives a trigger zone with real collider contacts and records which enter and exit reactions
 * come out. A puck waits outside, is placed into the zone by setting its position, and the next
 * frame lets the physics report the contact. Two results are compared: whether the hit box knows
 * something is inside, and whether a reaction was played, since flags and delays can silence the
 * second without changing the first.
 */
#include "toolkit/motion/hitbox/orvan_hitbox.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"

namespace orvan {
namespace {

using engine::physics::BoxCollider2D;
using engine::physics::CircleCollider2D;

// A trigger zone at the origin with a HitBoxEvent for "Puck", and colliders parked far away.
struct HitBoxRig {
  std::vector<std::string> log;  // outlives the world, whose teardown still disables the hit box
  engine::TestDriver driver;
  engine::GameObject* zone = engine::GameObject::Create("zone");
  HitBoxEvent* hitbox = nullptr;

  explicit HitBoxRig(bool triggerExit = true, int delay = 2) {
    // The fixed step equals the frame step, so one Frame() is meant to carry one physics step and
    // a move shows up in the very next check.
    driver.world().time().SetFixedDeltaTime(engine::TestDriver::kDefaultStep);
    // Flags, id and subscriptions are in place before the zone wakes, so nothing the hit box does
    // on waking can miss them.
    zone->SetActive(false);
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    hitbox = zone->AddComponent<HitBoxEvent>();
    hitbox->tagToLookFor = "Puck";
    hitbox->triggerExit = triggerExit;
    hitbox->delayBeforeNextTrigger = delay;
    hitbox->Init("zone-1");
    // The handlers capture this, so the rig must stay where it was built; copying or moving it
    // would leave them writing to the old log.
    hitbox->onEnterEvent.Subscribe([this] { log.push_back("enter"); });
    hitbox->onExitEvent.Subscribe([this] { log.push_back("exit"); });
    zone->SetActive(true);
  }
  engine::GameObject* Puck(const std::string& tag = "Puck") {
    engine::GameObject* puck = engine::GameObject::Create("puck");
    puck->SetTag(tag);
    puck->transform().SetPosition({20.0f, 0.0f, 0.0f});
    puck->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    return puck;
  }
  void Frame() { driver.Step(engine::TestDriver::kDefaultStep); }
  static void Move(engine::GameObject* o, float x) { o->transform().SetPosition({x, 0.0f, 0.0f}); }
};

TEST(OrvanHitboxTest, ReportsTaggedContactsWithItsId) {
  HitBoxRig rig;
  std::vector<std::string> raw;
  rig.hitbox->onHBEnter.Subscribe([&](engine::Transform& self, engine::Transform& other, const std::string& id) {
    raw.push_back(self.gameObject().name() + ">" + other.gameObject().name() + ":" + id);
  });
  engine::GameObject* stranger = rig.Puck("Wall");
  HitBoxRig::Move(stranger, 0.0f);
  rig.Frame();
  EXPECT_FALSE(rig.hitbox->isColliding());
  EXPECT_TRUE(raw.empty());
  engine::GameObject* puck = rig.Puck();
  HitBoxRig::Move(puck, 0.0f);
  rig.Frame();
  EXPECT_TRUE(rig.hitbox->is2D);
  EXPECT_TRUE(rig.hitbox->isColliding());
  EXPECT_EQ(raw, std::vector<std::string>{"zone>puck:zone-1"});
}

TEST(OrvanHitboxTest, RetriggerBlocksRunSeparatelyForEnterAndExit) {
  HitBoxRig rig;
  engine::GameObject* first = rig.Puck();
  engine::GameObject* second = rig.Puck();
  HitBoxRig::Move(first, 0.0f);
  rig.Frame();
  // 0.2 instead of 0 keeps the two pucks from sharing one centre, while both still overlap the
  // zone.
  HitBoxRig::Move(second, 0.2f);
  rig.Frame();  // a second enter within 2 s: blocked
  EXPECT_EQ(rig.log, std::vector<std::string>{"enter"});
  HitBoxRig::Move(first, 20.0f);
  rig.Frame();
  EXPECT_TRUE(rig.hitbox->isColliding());  // the second one is still inside
  HitBoxRig::Move(second, 20.0f);
  rig.Frame();  // blocked exit
  EXPECT_FALSE(rig.hitbox->isColliding());
  // The first exit plays although the enter block is still running, and it starts a block of its
  // own that swallows the second exit.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"enter", "exit"}));
  rig.driver.StepFrames(125);  // the blocks lift after 2 s
  HitBoxRig::Move(first, 0.0f);
  rig.Frame();
  EXPECT_EQ(rig.log, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST(OrvanHitboxTest, DisablingWithSomethingInsidePlaysTheExitAndForgetsTheContact) {
  HitBoxRig rig(true, 0);
  engine::GameObject* puck = rig.Puck();
  HitBoxRig::Move(puck, 0.0f);
  rig.Frame();
  rig.hitbox->SetEnabled(false);
  // No frame runs between the disable and this check: the exit is played inside SetEnabled itself.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(rig.hitbox->isColliding());
  rig.Frame();
  EXPECT_FALSE(rig.hitbox->isColliding());  // a disabled hit box hears nothing
  rig.hitbox->SetEnabled(true);
  rig.Frame();
  EXPECT_TRUE(rig.hitbox->isColliding());  // filled again by the stay reports
}

TEST(OrvanHitboxTest, WithoutTriggerExitNoExitPlaysNotEvenOnDisable) {
  HitBoxRig rig(false, 0);
  engine::GameObject* puck = rig.Puck();
  HitBoxRig::Move(puck, 0.0f);
  rig.Frame();
  HitBoxRig::Move(puck, 20.0f);
  rig.Frame();
  HitBoxRig::Move(puck, 0.0f);
  rig.Frame();
  rig.hitbox->SetEnabled(false);
  // Two enters without an exit between them: the puck did leave, as the second enter shows, but
  // the exit stayed silent.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"enter", "enter"}));
}

TEST(OrvanHitboxTest, SwitchingTheEnterTriggerOffStopsReactionsAtOnce) {
  HitBoxRig rig(false, 0);
  // The zone is already awake here, so the flag has to take effect on a running hit box, not just
  // at waking.
  rig.hitbox->triggerEnter = false;
  engine::GameObject* puck = rig.Puck();
  HitBoxRig::Move(puck, 0.0f);
  rig.Frame();
  EXPECT_TRUE(rig.log.empty());
  EXPECT_TRUE(rig.hitbox->isColliding());  // the contact itself is still known
  rig.hitbox->SetEnabled(false);
  rig.hitbox->triggerEnter = true;  // flags may change while switched off
  rig.hitbox->SetEnabled(true);
  HitBoxRig::Move(puck, 20.0f);
  rig.Frame();
  HitBoxRig::Move(puck, 0.0f);
  rig.Frame();
  EXPECT_EQ(rig.log, std::vector<std::string>{"enter"});  // one subscription, one reaction
}

TEST(OrvanHitboxTest, AnEmptyTagNeverReports) {
  HitBoxRig rig;
  // The puck still carries its tag; an empty search tag must not act as a match for everything.
  rig.hitbox->tagToLookFor.clear();
  HitBoxRig::Move(rig.Puck(), 0.0f);
  rig.Frame();
  EXPECT_FALSE(rig.hitbox->isColliding());
  EXPECT_TRUE(rig.log.empty());
}

}  // namespace
}  // namespace orvan
