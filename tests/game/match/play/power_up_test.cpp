// Power-ups between two clients: the master's queue runs one power-up at a time per player, and
// every peer applies and removes the effect of the player's networked slot.
#include <gtest/gtest.h>

#include "game/match/play/active_power_up_list.h"
#include "game/match/play/player_power_ups.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/tongue_behaviour.h"
#include "tests/game/match/play/match_fixture.h"

namespace zorp::testing {
namespace {

constexpr int kSpeed = 0, kStun = 3;  // indexes in data/items/crate_items.json

class PowerUps : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayIntoRound(match, a, b);
    winner = OwnPlayer(b);
  }
  PowerUpManager* ManagerOn(MatchClient& c) {
    return c.In([&] { return c.world->FindFirstObjectByType<PowerUpManager>(); });
  }
  // The index starts at -2, a value that matches neither an empty slot (-1) nor a crate index. If
  // the lookup leaves it untouched, the comparison in the test fails instead of passing as "no
  // power-up". The player is identified by its input authority, which is the same on every peer,
  // so b's object can be used to ask a's manager.
  int SlotOn(MatchClient& c) {
    int index = -2;
    c.In([&] { ManagerOn(c)->TryGetPlayerPowerUpArray(winner->Object().InputAuthority(), index); });
    return index;
  }
  // The call goes through a's manager because a is the master in these tests, while the receiver
  // is b's player.
  void Give(int index) {
    a.In([&] { ManagerOn(a)->GivePowerUp(winner->Object().InputAuthority(), index); });
  }
  float SpeedOn(MatchClient& c) { return PlayerOn(c, winner)->PowerUpSpeedMultiplier(); }
  int StunOn(MatchClient& c) { return PlayerOn(c, winner)->stunIndex.Get(); }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  PlayerNetworkBehaviour* winner = nullptr;
};

TEST_F(PowerUps, QueuedPowerUpsRunOneAfterAnotherAndTheirEffectsFollowOnBothPeers) {
  Give(kSpeed);
  // Given with no frame in between, so the speed item still holds the slot and the stun has to
  // queue behind it.
  Give(kStun);
  match.RunFor(0.3);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_EQ(SlotOn(*c), kSpeed);
    EXPECT_EQ(SpeedOn(*c), 2.0f);
    EXPECT_EQ(StunOn(*c), -1) << "the stun waits its turn";
  }
  const double started = match.clock().Now();
  ASSERT_TRUE(match.RunUntil([&] { return SlotOn(a) == kStun; }, 12.0));
  // The clock is read 0.3 s after the gift, so a 10 s item leaves about 9.7 s to measure. The
  // tolerance of 0.4 covers that head start, and a longer wait before reading the clock would use
  // it up.
  EXPECT_NEAR(match.clock().Now() - started, 10.0, 0.4) << "the speed item's duration";
  match.RunFor(0.3);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_EQ(SpeedOn(*c), 1.0f);
    // A running stun shows as stunIndex 0, and -1 means no stun. This is a separate value from the
    // crate index kStun.
    EXPECT_EQ(StunOn(*c), 0);
    EXPECT_FALSE(PlayerOn(*c, winner)->tongue()->TongueOut()) << "a stunned tongue goes in";
    EXPECT_FALSE(c->In([&] { return PlayerOn(*c, winner)->transform().Find("Tongue")->gameObject().activeSelf(); }));
  }
  ASSERT_TRUE(match.RunUntil([&] { return SlotOn(a) == -1; }, 6.0));
  match.RunFor(0.3);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_EQ(StunOn(*c), -1);
    EXPECT_TRUE(PlayerOn(*c, winner)->tongue()->TongueOut());
  }
}

TEST_F(PowerUps, AChangeStraightFromOnePowerUpToAnotherSwapsTheEffects) {
  // Writing the networked slot directly skips the master's queue, so the slot goes from speed to
  // stun without passing through -1. Each peer therefore has to remove the old effect on seeing
  // the new index, not on seeing an empty slot.
  a.In([&] { ManagerOn(a)->ActivePowerUpsPlayer2 = kSpeed; });
  match.RunFor(0.3);
  ASSERT_EQ(SpeedOn(b), 2.0f);
  a.In([&] { ManagerOn(a)->ActivePowerUpsPlayer2 = kStun; });
  match.RunFor(0.3);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_EQ(SpeedOn(*c), 1.0f);
    EXPECT_EQ(PlayerOn(*c, winner)->GetComponent<PlayerPowerUps>()->Applied().crateIndex, kStun);
  }
  EXPECT_EQ(StunOn(a), 0);
}

TEST_F(PowerUps, OnlyTheMasterGivesAndOnlyKnownIndexes) {
  for (int index : {-1, 6, 1000}) Give(index);
  match.RunFor(0.2);
  EXPECT_EQ(SlotOn(a), -1);
  // The same valid gift asked for on b must leave the master's slot empty, and the log line shows
  // that the call was refused and not merely late.
  b.In([&] { ManagerOn(b)->GivePowerUp(winner->Object().InputAuthority(), kSpeed); });
  match.RunFor(0.2);
  EXPECT_EQ(SlotOn(a), -1);
  EXPECT_TRUE(match.logs.Contains("GivePowerUp should only be called by the host!"));
}

TEST_F(PowerUps, TheWinnersScreenShowsTheIconsTheActiveOneDrainsAndOnlyDuringARound) {
  // Collects the visible icons in list order, so shown[0] is the active one and shown[1] the
  // queued one. The cast is unchecked and relies on the list holding ActivePowerUpUI elements. The
  // test keeps these pointers and reads them again after the first icon hides.
  auto icons = [&](MatchClient& c) {
    return c.In([&] {
      std::vector<ActivePowerUpUI*> shown;
      for (const auto& e : ManagerOn(c)->activePowerUpListUI->listElements)
        if (e->show()) shown.push_back(static_cast<ActivePowerUpUI*>(e.Get()));
      return shown;
    });
  };
  Give(kSpeed);
  Give(kStun);
  match.RunFor(0.2);
  EXPECT_TRUE(icons(a).empty()) << "only the winner's own screen";
  auto shown = icons(b);
  ASSERT_EQ(shown.size(), 2u);
  match.RunFor(5.0);
  EXPECT_TRUE(shown[0]->Active());
  // By now 5.2 s of the 10 s have passed, which leaves a fill of about 0.48, inside the 0.05
  // tolerance around one half.
  EXPECT_NEAR(shown[0]->FillAmount(), 0.5f, 0.05f);
  EXPECT_FALSE(shown[1]->Active());
  EXPECT_EQ(shown[1]->FillAmount(), 1.0f) << "a queued icon waits full";
  ASSERT_TRUE(match.RunUntil([&] { return shown[1]->Active(); }, 6.0));
  EXPECT_FALSE(shown[0]->show());

  // The round ends with the stun running: its icon stops draining with its time.
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(b) != GameState::Game; }, 90.0));
  const float fill = shown[1]->FillAmount();
  match.RunFor(2.0);
  EXPECT_EQ(shown[1]->FillAmount(), fill);
}

// The game-end call removes the effect at once, also while the player's slot still holds the
// power-up (the cleared slot may arrive after the call).
TEST_F(PowerUps, TheGameEndCallRemovesTheEffectWhateverTheSlotStillHolds) {
  Give(kSpeed);
  match.RunFor(0.3);
  ASSERT_EQ(SpeedOn(a), 2.0f);
  ASSERT_EQ(SlotOn(a), kSpeed);
  // The call and the read share one step with no frame between them, so the multiplier must fall
  // inside the call itself and not through a later slot update.
  const float after = a.In([&] {
    PlayerOn(a, winner)->RPC_GameEnded();  // before the master clears the slot
    return PlayerOn(a, winner)->PowerUpSpeedMultiplier();
  });
  EXPECT_EQ(after, 1.0f);
}

}  // namespace
}  // namespace zorp::testing
