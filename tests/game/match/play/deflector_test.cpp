// Deflectors between two clients: the schedule shows one in its window, it bounces the food
// item without a lick on both peers, hides after its active time, collides with nothing while
// hidden, and marks its item found once on each peer.
#include <gtest/gtest.h>

#include "game/match/items/zorp_item_manager.h"
#include "game/match/play/deflector_base.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "platform/engine/data/files.h"
#include "tests/game/match/play/match_fixture.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace zorp::testing {
namespace {

// Runs two clients in one match, where client a is the master that decides the schedule and b
// shows what reaches it over the simulated network. Code that touches a client's world goes
// through In.
class Deflectors : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()));
    // Each client subscribes inside its own In call, and before the round begins, so that no find
    // is missed.
    for (int peer = 0; peer < 2; ++peer)
      (peer ? b : a).In([&] { ZorpItemSO::onItemFound->Subscribe([this, peer](ZorpItemSO& item) { found[peer].push_back(item.itemID); }); });
    PlayIntoRound(match, a, b);
  }
  void TearDown() override { engine::FileSystem::SetDefault(previous_); }

  // The deflectors as one peer sees them, in scene order.
  std::vector<DeflectorBase*> DeflectorsOn(MatchClient& c) {
    // Reads the list from the client's own controller, so the pointers differ between peers and
    // deflectors have to be matched by Id.
    return c.In([&] {
      std::vector<DeflectorBase*> out;
      for (const auto& d : c.Controller()->deflectorSchedule.deflectors) out.push_back(d.Get());
      return out;
    });
  }
  DeflectorBase* ShownOn(MatchClient& c) {
    for (DeflectorBase* d : DeflectorsOn(c))
      if (d->ShowDeflector()) return d;
    return nullptr;
  }
  // Replaces the master's schedule with one appearance firing below `at` remaining seconds.
  void ScheduleOne(int from, int to, int at) {
    // Only the master's schedule changes; b learns of the appearance through the match itself.
    a.In([&] {
      DeflectorSchedule::DeflectorAppearances appearance;
      appearance.x = from;
      appearance.y = to;
      appearance.appearanceTime = at;
      // Assigning the whole list drops the default appearances, which could otherwise show a
      // deflector at another time.
      a.Controller()->deflectorSchedule.deflectorAppearances = {appearance};
    });
  }
  int RemainingSeconds() {
    return a.In([&] {
      auto& runner = *a.runner;
      // The cast drops the fraction, so 57.9 seconds left reads as 57. The timer must be running,
      // since its remaining time is dereferenced unchecked.
      return static_cast<int>(*a.Controller()->gameplayTimer.Get().RemainingTime(runner));
    });
  }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
  MatchFixture match;
  // The references are bound from the match, so it has to be declared before them.
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  std::vector<std::string> found[2];
};

TEST_F(Deflectors, OneAppearsInItsWindowOnBothPeersAndHidesAfterItsActiveTime) {
  const int start = RemainingSeconds();
  // With 60 seconds left at the start, the window is 50 to 58 and the trigger is 57, so the
  // deflector must show when the whole seconds read 56 or 55.
  ScheduleOne(start - 10, start - 2, start - 3);
  ASSERT_TRUE(match.RunUntil([&] { return ShownOn(a) != nullptr; }, 15.0));
  EXPECT_LT(RemainingSeconds(), start - 3);
  EXPECT_GE(RemainingSeconds(), start - 5);
  const double shownAt = match.clock().Now();
  DeflectorBase* onA = ShownOn(a);
  // Gives the state time to cross the network before b is asked for its deflector.
  match.RunFor(0.3);
  DeflectorBase* onB = ShownOn(b);
  ASSERT_NE(onB, nullptr);
  EXPECT_EQ(onB->Id(), onA->Id());
  EXPECT_EQ(onB->CurrentVariant(), onA->CurrentVariant());
  match.RunFor(0.3);
  const engine::Vector3 at = a.In([&] { return onA->transform().position(); });
  const engine::Vector3 seen = b.In([&] { return onB->transform().position(); });
  EXPECT_NEAR(seen.x, at.x, 0.05f);
  EXPECT_NEAR(seen.y, at.y, 0.05f);

  ASSERT_TRUE(match.RunUntil([&] { return !onA->ShowDeflector(); }, 10.0));
  // Measured on the simulated clock from the moment a showed it, so the speed of the machine plays
  // no part.
  EXPECT_NEAR(match.clock().Now() - shownAt, onA->activeDuration, 0.1);
  match.RunFor(0.3);
  EXPECT_FALSE(onB->ShowDeflector());
  EXPECT_FALSE(b.In([&] { return onB->GetComponent<engine::physics::Collider2D>()->enabled(); }))
      << "a hidden deflector touches nothing";

  // Its item (or the variant shown) is found once on each peer, and its record says so.
  for (int peer = 0; peer < 2; ++peer) ASSERT_EQ(found[peer].size(), 1u) << "peer " << peer;
  EXPECT_EQ(found[0], found[1]);
  // Indexing the first find is valid because the loop above has asserted exactly one for each
  // peer.
  EXPECT_EQ(engine::FileSystem::ReadAllText(data_.path() / "OrvanSave" / "item" / (found[0][0] + ".json")).value_or(""),
            "\xEF\xBB\xBF{\"found\":true}") << "the store's plain record";
}

TEST_F(Deflectors, AShownDeflectorBouncesTheFoodItemOnBothPeersWithoutALick) {
  const int start = RemainingSeconds();
  // The trigger is one second below the start, so the deflector shows early in the round and the
  // wait can be short.
  ScheduleOne(start - 10, start - 1, start - 1);
  ASSERT_TRUE(match.RunUntil([&] { return ShownOn(a) != nullptr; }, 5.0));
  DeflectorBase* onA = ShownOn(a);
  ASSERT_TRUE(match.RunUntil([&] { return ShownOn(b) != nullptr; }, 1.0));
  DeflectorBase* onB = ShownOn(b);
  int hits[2] = {0, 0};
  a.In([&] { onA->OnDeflectorHit.Subscribe([&] { ++hits[0]; }); });
  b.In([&] { onB->OnDeflectorHit.Subscribe([&] { ++hits[1]; }); });
  auto* puck = a.In([&] { return a.world->FindFirstObjectByType<PuckController>(); });
  ASSERT_NE(puck, nullptr);
  // Kept from before the bounce, as its sign tells which side is ahead and later whether the item
  // turned.
  const float towards = a.In([&] { return puck->Direction.Get().x; });
  const int licksBefore = OwnPlayer(a)->tongue()->Score.Get() + OwnPlayer(b)->tongue()->Score.Get();
  // Put the deflector just ahead of the food item on the master.
  a.In([&] {
    const engine::Vector3 p = puck->transform().position();
    // Places the deflector 0.6 units ahead at the same height: an item at x 2 gets it at 2.6 when
    // moving right and at 1.4 when moving left. The deflector keeps its own z.
    onA->OnSpawned({p.x + (towards > 0 ? 0.6f : -0.6f), p.y, onA->transform().position().z});
  });
  ASSERT_TRUE(match.RunUntil([&] { return hits[0] > 0 && hits[1] > 0; }, 1.0));
  match.RunFor(0.3);
  // The product of the old and new horizontal directions is negative only when their signs differ,
  // so the check works whichever way the item was moving.
  EXPECT_LT(a.In([&] { return puck->Direction.Get().x; }) * towards, 0.0f) << "the master's food item turned back";
  auto* puckOnB = b.In([&] { return b.world->FindFirstObjectByType<PuckController>(); });
  EXPECT_LT(b.In([&] { return puckOnB->Direction.Get().x; }) * towards, 0.0f) << "and so did the other peer's";
  // Counted after the further 0.3 seconds, so a second hit from the same contact would show up
  // here.
  EXPECT_EQ(hits[0], 1);
  EXPECT_EQ(hits[1], 1);
  // The sum of both tongues' scores must stay as it was, whichever player a wrongly counted lick
  // would have gone to.
  EXPECT_EQ(OwnPlayer(a)->tongue()->Score.Get() + OwnPlayer(b)->tongue()->Score.Get(), licksBefore);
}

}  // namespace
}  // namespace zorp::testing
