// Licks between two clients: a food item resting against a tongue counts once per contact, also
// when it carries two colliders; a despawned item leaves no stale contact behind; both peers end
// a round with the master's count; and the two tongue power-ups change what a lick is.
#include <gtest/gtest.h>

#include <functional>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "platform/physics2d/collider2d.h"
#include "tests/game/match/play/match_fixture.h"

namespace zorp::testing {
namespace {

class Licks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(match.Meet(a, b, false));
    match.ReadyBoth(a, b);
    ASSERT_TRUE(match.RunUntil([&] { return Item() != nullptr; }, 10.0));
    // The master's item stands still wherever the test puts it.
    a.In([&] { Item()->speed = 0.0f; });
  }
  PuckController* Item() {
    return a.In([&]() -> PuckController* {
      for (auto* p : a.world->FindObjectsByType<PuckController>())
        if (p->IsSpawned()) return p;
      return nullptr;
    });
  }
  PlayerNetworkBehaviour* MasterPlayerOn(MatchClient& viewer) {
    return viewer.In([&]() -> PlayerNetworkBehaviour* {
      for (auto* p : viewer.world->FindObjectsByType<PlayerNetworkBehaviour>())
        if (p->IsSpawned() && p->StartingPointIndex.Get() == 0) return p;
      return nullptr;
    });
  }
  // The point in front of the left player's tongue.
  engine::Vector3 AtTongue() {
    return a.In([&] { return MasterPlayerOn(a)->transform().position() + engine::Vector3{0.55f, 0, 0}; });
  }
  void PlaceItem(engine::Vector3 at) {
    a.In([&] { Item()->transform().SetPosition(at); });
  }
  int Awarded() {
    return a.In([&] { return MasterPlayerOn(a)->tongue()->AwardedScore(); });
  }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
};

TEST_F(Licks, EachContactLicksOnceWithOneOrTwoColliders) {
  struct Case {
    const char* name;
    std::function<void(PuckController&)> prepare;
  };
  const std::vector<Case> cases = {
      {"one collider", [](PuckController&) {}},
      {"two colliders",
       [](PuckController& item) {
         auto* second = item.gameObject().AddComponent<engine::physics::CircleCollider2D>();
         second->SetIsTrigger(true);
         second->SetRadius(0.2f);
         second->SetOffset({0.15f, 0});
       }},
  };
  for (const Case& c : cases) {
    a.In([&] { c.prepare(*Item()); });
    const int before = Awarded();
    PlaceItem(AtTongue());
    match.RunFor(0.5);  // resting against the tongue for many physics steps
    EXPECT_EQ(Awarded(), before + 1) << c.name;
    PlaceItem({0, 0, 0});
    match.RunFor(0.2);
    PlaceItem(AtTongue());
    match.RunFor(0.2);
    EXPECT_EQ(Awarded(), before + 2) << c.name << ": a new contact licks again";
    PlaceItem({0, 0, 0});
    match.RunFor(0.2);
  }
}

TEST_F(Licks, ADespawnedItemLeavesNoContactBehind) {
  PlaceItem(AtTongue());
  match.RunFor(0.3);
  ASSERT_EQ(Awarded(), 1);
  // The item goes while it touches the tongue: every peer forgets the contact.
  a.In([&] { a.runner->Despawn(&Item()->Object()); });
  match.RunFor(0.3);
  EXPECT_EQ(a.In([&] { return MasterPlayerOn(a)->tongue()->ContactCount(); }), 0u);
  EXPECT_EQ(b.In([&] { return MasterPlayerOn(b)->tongue()->ContactCount(); }), 0u);
}

TEST_F(Licks, BothPeersEndTheRoundWithTheMastersCount) {
  PlaceItem(AtTongue());
  match.RunFor(0.3);
  PlaceItem({0, 0, 0});
  ASSERT_TRUE(match.RunUntil([&] { return a.In([&] { return a.Controller()->State() != GameState::Game; }); }, 100.0));
  match.RunFor(0.5);
  const int master = Awarded();
  EXPECT_GE(master, 1);
  EXPECT_EQ(a.In([&] { return MasterPlayerOn(a)->tongue()->Score.Get(); }), master);
  EXPECT_EQ(b.In([&] { return MasterPlayerOn(b)->tongue()->Score.Get(); }), master);
  // The seat board and the HUD label of the seat show the same on both screens.
  for (MatchClient* c : {&a, &b}) {
    EXPECT_EQ(c->In([&] { return c->Controller()->startingPoints[0]->currentScore(); }), master);
    const int hud = c->In([&] {
      for (auto* label : c->world->FindObjectsByType<ScoreUI>())
        if (label->playerNumber == 0) return label->displayedScore();
      return -1;
    });
    EXPECT_EQ(hud, master);
  }
}

// Indexes in data/items/crate_items.json.
constexpr int kBigTongue = 1, kDoubleLicks = 2;

TEST_F(Licks, TheTonguePowerUpsChangeWhatALickIs) {
  const auto give = [&](int crateIndex) {
    a.In([&] {
      a.world->FindFirstObjectByType<PowerUpManager>()->GivePowerUp(MasterPlayerOn(a)->Object().InputAuthority(),
                                                                    crateIndex);
    });
    match.RunFor(0.3);
  };
  const auto score = [&](MatchClient& c) { return c.In([&] { return MasterPlayerOn(c)->tongue()->Score.Get(); }); };
  // Above the normal tongue's reach (it is 1.5 high) but within the big tongue's (3).
  const engine::Vector3 high = AtTongue() + engine::Vector3{0, 1.1f, 0};
  PlaceItem(high);
  match.RunFor(0.3);
  ASSERT_EQ(Awarded(), 0) << "out of the normal tongue's reach";
  PlaceItem({0, 0, 0});
  match.RunFor(0.2);

  give(kBigTongue);
  for (MatchClient* c : {&a, &b})
    EXPECT_EQ(c->In([&] { return MasterPlayerOn(*c)->transform().Find("Tongue")->localScale().y; }), 2.0f)
        << "the tongue is drawn twice as long";
  PlaceItem(high);
  match.RunFor(0.3);
  EXPECT_EQ(Awarded(), 1) << "the big tongue reaches it";
  PlaceItem({0, 0, 0});
  match.RunFor(0.2);

  // The big tongue runs out; then each double lick scores two and plays as two licks, 0.2 s apart,
  // on both peers.
  ASSERT_TRUE(match.RunUntil([&] {
    return a.In([&] {
      int slot = 0;
      a.world->FindFirstObjectByType<PowerUpManager>()->TryGetPlayerPowerUpArray(
          MasterPlayerOn(a)->Object().InputAuthority(), slot);
      return slot == -1;
    });
  }, 12.0));
  give(kDoubleLicks);
  std::vector<double> licksOnA, licksOnB;
  a.In([&] { MasterPlayerOn(a)->tongue()->lickEvent.Subscribe([&] { licksOnA.push_back(match.clock().Now()); }); });
  b.In([&] { MasterPlayerOn(b)->tongue()->lickEvent.Subscribe([&] { licksOnB.push_back(match.clock().Now()); }); });
  const int before = score(a);
  PlaceItem(AtTongue());
  match.RunFor(0.6);
  EXPECT_EQ(score(a), before + 2);
  EXPECT_EQ(score(b), before + 2);
  for (const auto* licks : {&licksOnA, &licksOnB}) {
    ASSERT_EQ(licks->size(), 2u);
    EXPECT_NEAR((*licks)[1] - (*licks)[0], 0.2, 0.05);
  }
}

}  // namespace
}  // namespace zorp::testing
