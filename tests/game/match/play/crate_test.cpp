// Crates between two clients: a drop spends the saved stock at once, the crate falls to its
// landing place, a licked food item opens it, and both peers see the same power-up awarded; the
// master refuses drops beyond the per-match quota.
#include <gtest/gtest.h>

#include "game/match/play/crate.h"
#include "game/match/play/crate_manager.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/puck_controller.h"
#include "game/match/spine/game_manager.h"
#include "platform/engine/data/files.h"
#include "tests/game/match/play/match_fixture.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/interface/scenes/scene_initialisation.h"

namespace zorp::testing {
namespace {

class Crates : public ::testing::Test {
 protected:
  void StartWithStock(int crates) {
    previous_ = engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()));
    for (MatchClient* c : {&a, &b})
      c->In([&] {
        *orvan::SceneInitialisation::Initiated = true;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->numberOfCratesToStart = crates;
      });
    ASSERT_TRUE(match.RunUntil([&] { return a.In([] { return GameManager::Ready(); }) && b.In([] { return GameManager::Ready(); }); }, 2.0));
    PlayIntoRound(match, a, b);
  }
  void TearDown() override {
    if (previous_) engine::FileSystem::SetDefault(previous_);
  }
  CrateManager* DispenserOn(MatchClient& c) {
    return c.In([&] { return c.world->FindFirstObjectByType<CrateManager>(); });
  }
  std::vector<Crate*> CratesOn(MatchClient& c) {
    return c.In([&] { return c.world->FindObjectsByType<Crate>(); });
  }
  int Stock(MatchClient& c) {
    return c.In([] { return GameManager::Instance->Get()->NumberOfCrates(); });
  }
  int SlotOf(MatchClient& viewer, PlayerNetworkBehaviour* player) {
    int index = -2;
    viewer.In([&] {
      viewer.world->FindFirstObjectByType<PowerUpManager>()->TryGetPlayerPowerUpArray(player->Object().InputAuthority(), index);
    });
    return index;
  }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
};

TEST_F(Crates, ADroppedCrateSpendsTheStockLandsAndOpensForTheLastLickerOnBothPeers) {
  StartWithStock(3);
  CrateManager* dispenser = DispenserOn(b);
  ASSERT_EQ(dispenser->AvailableCrates(), 3);
  b.In([&] { dispenser->CrateButtonClicked(); });
  EXPECT_EQ(Stock(b), 2) << "the saved stock goes down at once";
  EXPECT_EQ(dispenser->AvailableCrates(), 2);
  EXPECT_EQ(b.In([&] { return dispenser->crateCounterTxt->text(); }), "x2");

  ASSERT_TRUE(match.RunUntil([&] { return CratesOn(a).size() == 1 && CratesOn(b).size() == 1; }, 1.0));
  Crate* crate = CratesOn(a)[0];
  const double dropped = match.clock().Now();
  ASSERT_TRUE(match.RunUntil([&] { return crate->hasLanded.Get(); }, 12.0));
  EXPECT_NEAR(match.clock().Now() - dropped, 10.0, 0.3) << "20 units at 2 units a second";
  match.RunFor(0.3);
  EXPECT_TRUE(CratesOn(b)[0]->hasLanded.Get());

  // A food item licked by the dropper's opponent touches the crate: the opponent wins.
  PlayerNetworkBehaviour* licker = OwnPlayer(a);
  auto* puck = a.In([&] { return a.world->FindFirstObjectByType<PuckController>(); });
  a.In([&] {
    puck->beenLicked = true;
    puck->lastPlayerLickRef = licker->Object().InputAuthority();
    const engine::Vector3 p = puck->transform().position();
    crate->transform().SetPosition({p.x + (puck->Direction.Get().x > 0 ? 0.3f : -0.3f), p.y, p.z});
  });
  ASSERT_TRUE(match.RunUntil([&] { return crate->Collected(); }, 1.0));
  const int chosen = crate->chosenItem.Get();
  ASSERT_TRUE(match.RunUntil([&] { return SlotOf(a, licker) >= 0; }, 4.0));
  match.RunFor(0.3);
  EXPECT_EQ(SlotOf(a, licker), chosen);
  EXPECT_EQ(SlotOf(b, licker), chosen) << "the same power-up on both peers";
  EXPECT_EQ(SlotOf(a, OwnPlayer(b)), -1);
  ASSERT_TRUE(match.RunUntil([&] { return CratesOn(a).empty() && CratesOn(b).empty(); }, 3.0)) << "the crate goes away";
}

TEST_F(Crates, NoMoreThanThreeDropsAMatchEvenWhenAPeerSkipsItsOwnQuota) {
  StartWithStock(5);
  CrateManager* dispenser = DispenserOn(b);
  ASSERT_EQ(dispenser->AvailableCrates(), 3);
  for (int i = 0; i < 4; ++i) b.In([&] { dispenser->CrateButtonClicked(); });
  EXPECT_EQ(dispenser->AvailableCrates(), 0);
  EXPECT_EQ(Stock(b), 2) << "the fourth press spends nothing";
  match.RunFor(0.5);
  EXPECT_EQ(CratesOn(a).size(), 3u);
  // Forged requests straight to the master are refused beyond the quota.
  b.In([&] { dispenser->RPC_SpawnCrate(); });
  match.RunFor(0.5);
  EXPECT_EQ(CratesOn(a).size(), 3u);
  EXPECT_TRUE(match.logs.Contains("Crate request refused"));
}

// A bounce off a player object that does not resolve (gone, or never spawned here) marks the item
// licked by nobody: licked and its licker are set together or not at all.
TEST_F(Crates, AnItemIsLickedOnlyWithItsLicker) {
  StartWithStock(3);
  auto* puck = a.In([&] { return a.world->FindFirstObjectByType<PuckController>(); });
  ASSERT_NE(puck, nullptr);
  a.In([&] {
    puck->RpcRequestBounceFromPlayer(puck->transform().position(), 1.5f, engine::net::NetworkObjectRef{engine::net::NetworkId{999999}});
  });
  match.RunFor(0.2);
  EXPECT_FALSE(a.In([&] { return puck->beenLicked.Get(); }));
  PlayerNetworkBehaviour* licker = OwnPlayer(b);
  a.In([&] {
    puck->RpcRequestBounceFromPlayer(puck->transform().position(), 1.5f, engine::net::NetworkObjectRef{licker->Object().Id()});
  });
  match.RunFor(0.2);
  EXPECT_TRUE(a.In([&] { return puck->beenLicked.Get(); }));
  EXPECT_EQ(a.In([&] { return puck->lastPlayerLickRef.Get(); }), licker->Object().InputAuthority());
}

// The rematch road starts a new match: its drop quota is full again (up to the saved stock).
TEST_F(Crates, ARematchRefillsTheDropQuota) {
  StartWithStock(5);
  CrateManager* dispenser = DispenserOn(b);
  for (int i = 0; i < 3; ++i) b.In([&] { dispenser->CrateButtonClicked(); });
  ASSERT_EQ(dispenser->AvailableCrates(), 0);
  b.In([&] { b.Controller()->PlayerReadyAfterScores(); });
  EXPECT_EQ(dispenser->AvailableCrates(), 2) << "the quota of three, within the two left in stock";
}

}  // namespace
}  // namespace zorp::testing
