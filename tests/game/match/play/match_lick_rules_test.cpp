// When a lick scores, between two clients: a food item resting at the left player's tongue scores
// once in a running round, and never while that player is blinded or stunned, nor outside a round
// (the countdown before it, the scoring after it). Each case sets up its own match so that a
// leftover blind or stun cannot decide the next case.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "tests/game/match/play/match_fixture.h"

namespace zorp::testing {
namespace {

// Index of the stun power-up in data/items/crate_items.json.
constexpr int kStun = 3;

struct LickRule {
  std::string name;
  // Runs in the master's world, with the left player's object as the master sees it.
  std::function<void(GameplayManager& controller, PlayerNetworkBehaviour& left)> apply;
  int expectedLicks;
};

std::ostream& operator<<(std::ostream& out, const LickRule& rule) { return out << rule.name; }

class LickRules : public ::testing::TestWithParam<LickRule> {
 protected:
  PuckController* Item() {
    return a.In([&]() -> PuckController* {
      for (auto* p : a.world->FindObjectsByType<PuckController>())
        if (p->IsSpawned()) return p;
      return nullptr;
    });
  }
  PlayerNetworkBehaviour* Left(MatchClient& viewer) {
    return viewer.In([&]() -> PlayerNetworkBehaviour* {
      for (auto* p : viewer.world->FindObjectsByType<PlayerNetworkBehaviour>())
        if (p->IsSpawned() && p->StartingPointIndex.Get() == 0) return p;
      return nullptr;
    });
  }

  void SpawnStillItem() {
    a.In([&] {
      auto& templates = engine::net::NetworkSettings::Current().templates;
      const engine::Template* source =
          templates.Find(engine::net::NetworkTemplateTable::IdOfName(a.Controller()->puckTemplate));
      ASSERT_NE(source, nullptr);
      a.runner->Spawn(*source, engine::Vector3{}, engine::Quaternion::Identity());
    });
    match.RunFor(0.1);
    a.In([&] { Item()->speed = 0.0f; });
  }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
};

TEST_P(LickRules, AFoodItemAtTheTongueScoresOnlyInARoundAndOnlyForAFreeTongue) {
  const LickRule& rule = GetParam();
  ASSERT_TRUE(match.Meet(a, b, false));
  match.ReadyBoth(a, b);
  ASSERT_TRUE(match.RunUntil([&] { return Item() != nullptr; }, 10.0));
  a.In([&] { Item()->speed = 0.0f; });  // the master's item stays where the test puts it

  a.In([&] { rule.apply(*a.Controller(), *Left(a)); });
  match.RunFor(0.3);  // the change reaches every peer before the item arrives
  // Leaving the round removes its food items: stand in for one still in flight at that moment.
  if (!Item()) SpawnStillItem();
  ASSERT_NE(Item(), nullptr);

  const int before = a.In([&] { return Left(a)->tongue()->AwardedScore(); });
  a.In([&] { Item()->transform().SetPosition(Left(a)->transform().position() + engine::Vector3{0.55f, 0, 0}); });
  match.RunFor(0.5);  // resting against the tongue for many physics steps

  EXPECT_EQ(a.In([&] { return Left(a)->tongue()->AwardedScore(); }) - before, rule.expectedLicks)
      << "points the master awarded";
  EXPECT_EQ(b.In([&] { return Left(b)->tongue()->Score.Get(); }), a.In([&] { return Left(a)->tongue()->Score.Get(); }))
      << "both peers show the same score";
}

INSTANTIATE_TEST_SUITE_P(
    WhenALickScores, LickRules,
    ::testing::Values(
        LickRule{"free tongue in a round", [](GameplayManager&, PlayerNetworkBehaviour&) {}, 1},
        LickRule{"blinded by ketchup",
                 [](GameplayManager&, PlayerNetworkBehaviour& left) { left.SetBlindedByKetchup(true); }, 0},
        LickRule{"blinded by mustard",
                 [](GameplayManager&, PlayerNetworkBehaviour& left) { left.SetBlindedByMustard(true); }, 0},
        LickRule{"stunned",
                 [](GameplayManager&, PlayerNetworkBehaviour& left) {
                   PowerUpManager::Instance->Get()->GivePowerUp(left.Object().InputAuthority(), kStun);
                 },
                 0},
        LickRule{"countdown before a round",
                 [](GameplayManager& controller, PlayerNetworkBehaviour&) { controller.gameState = GameState::Waiting; },
                 0},
        LickRule{"round being scored",
                 [](GameplayManager& controller, PlayerNetworkBehaviour&) {
                   controller.gameState = GameState::CalculatingResults;
                 },
                 0}),
    [](const ::testing::TestParamInfo<LickRule>& info) {
      std::string name;
      for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

}  // namespace
}  // namespace zorp::testing
