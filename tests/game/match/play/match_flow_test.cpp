// A whole match between two clients on the simulated transport: seating in join order, the
// options step, the ready-up countdown, the round timer, licks and the match-over decision.
#include <gtest/gtest.h>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include <optional>

#include "tests/game/match/play/match_fixture.h"

namespace zorp::testing {
namespace {

class MatchFlow : public ::testing::Test {
 protected:
  void Meet(bool customGame) { ASSERT_TRUE(match.Meet(a, b, customGame)); }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
};

TEST_F(MatchFlow, PlayersAreSeatedInJoinOrderAndTheOptionsStepWaitsForBoth) {
  Meet(false);
  EXPECT_EQ(OwnPlayer(a)->StartingPointIndex.Get(), 0);
  EXPECT_EQ(OwnPlayer(b)->StartingPointIndex.Get(), 1);
  EXPECT_EQ(StateOn(a), GameState::GameCreation);
  EXPECT_EQ(StateOn(b), GameState::GameCreation);

  PressReady(b);
  match.RunFor(0.5);
  EXPECT_EQ(StateOn(a), GameState::GameCreation) << "one ready player does not start the match";
  PressReady(a);
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(b) == GameState::Waiting; }, 2.0));
  // The options scene goes away on both peers; the quick game plays the default options.
  match.RunFor(0.3);
  EXPECT_EQ(a.In([&] { return a.world->FindFirstObjectByType<GameOptionsManager>(); }), nullptr);
  EXPECT_EQ(b.In([&] { return b.world->FindFirstObjectByType<GameOptionsManager>(); }), nullptr);
  EXPECT_EQ(a.In([&] { return a.Controller()->currentGameOptions.Get(); }), GameOptionsFactory::CreateDefaultGameOptions());
}

TEST_F(MatchFlow, QuickMatchCountsDownTimesTheRoundAndEnds) {
  Meet(false);
  PressReady(a);
  PressReady(b);
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Waiting; }, 2.0));
  const double countdownFrom = match.clock().Now();
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Game; }, 5.0));
  EXPECT_NEAR(match.clock().Now() - countdownFrom, 3.1, 0.1);

  // The round timer's text changes once a second, from "01:30" down (on the master, which set
  // the timer; the other peer learns of it a moment later and starts within the first second).
  std::vector<std::string> shown, shownByB;
  auto timerText = [&](MatchClient& c) { return c.In([&] { return c.Controller()->gameTimerUI->text(); }); };
  ASSERT_TRUE(match.RunUntil([&] {
    for (auto [client, list] : {std::pair{&a, &shown}, std::pair{&b, &shownByB}}) {
      const std::string text = timerText(*client);
      if (text.size() == 5 && (list->empty() || list->back() != text)) list->push_back(text);
    }
    return StateOn(a) != GameState::Game;
  }, 95.0));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "01:30");
  EXPECT_EQ(shown.size(), 91u) << "one text per whole second, 01:30 to 00:00";
  EXPECT_EQ(shown.back(), "00:00");
  ASSERT_GE(shownByB.size(), 90u);
  EXPECT_EQ(std::vector<std::string>(shownByB.end() - 90, shownByB.end()),
            std::vector<std::string>(shown.end() - 90, shown.end()));

  ASSERT_TRUE(match.RunUntil([&] { return StateOn(b) == GameState::ShowingResults; }, 3.0));
  // Over the link the time-up call may land a frame after the state that ends the round.
  EXPECT_TRUE(match.RunUntil([&] { return timerText(b) == "Out Of Zorp!"; }, 0.5)) << timerText(b);
}

TEST_F(MatchFlow, EveryLickScoresOnceAndBothPeersAgreeOnTheScores) {
  Meet(false);
  PressReady(a);
  PressReady(b);
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Game; }, 6.0));
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::CalculatingResults || StateOn(a) == GameState::ShowingResults; }, 95.0));
  match.RunFor(1.0);
  // Players stand still on their pads, so the food item reaches each tongue many times.
  const int scoreA = OwnPlayer(a)->tongue()->Score.Get();
  const int scoreB = OwnPlayer(b)->tongue()->Score.Get();
  EXPECT_GT(scoreA + scoreB, 0);
  auto boardScore = [&](MatchClient& c, int seat) {
    return c.In([&] { return c.Controller()->startingPoints[static_cast<size_t>(seat)]->currentScore(); });
  };
  EXPECT_EQ(boardScore(a, 0), scoreA);
  EXPECT_EQ(boardScore(b, 0), scoreA);
  EXPECT_EQ(boardScore(a, 1), scoreB);
  EXPECT_EQ(boardScore(b, 1), scoreB);
  EXPECT_EQ(StateOn(a), GameState::ShowingResults);
}

}  // namespace
}  // namespace zorp::testing

namespace zorp::testing {
namespace {

// The other peer predicts the food item and blends toward what the master publishes: over a
// whole round on a link with latency and jitter it stays close to the master's item.
TEST(MatchFoodItem, TheProxyStaysCloseToTheMastersItemThroughARound) {
  MatchFixture match(5, engine::net::LinkConditions{0.04, 0.01, 0.0});
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  ASSERT_TRUE(match.Meet(a, b, false));
  match.ReadyBoth(a, b);
  auto item = [](MatchClient& c) {
    return c.In([&]() -> std::optional<engine::Vector3> {
      for (auto* p : c.world->FindObjectsByType<PuckController>())
        if (p->IsSpawned()) return p->transform().position();
      return std::nullopt;
    });
  };
  ASSERT_TRUE(match.RunUntil([&] { return item(a) && item(b); }, 10.0));
  match.RunFor(0.5);
  float worst = 0.0f;
  int frames = 0;
  while (a.In([&] { return a.Controller()->State() == GameState::Game; }) && frames < 90 * 60) {
    match.Frame();
    const auto master = item(a), proxy = item(b);
    if (!master || !proxy) break;
    worst = std::max(worst, (*master - *proxy).Magnitude());
    ++frames;
  }
  EXPECT_GT(frames, 60 * 60);
  // 50 ms behind at 5 units a second is a quarter of a unit; a bounce the proxy learns of late
  // adds about as much again.
  EXPECT_LT(worst, 0.75f);
}

}  // namespace
}  // namespace zorp::testing
