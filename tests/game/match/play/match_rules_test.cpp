// The match's rules between two clients: when a match is over, custom options and their
// mirrored sliders, several rounds with their round numbers, and remote calls that a peer may
// not use to act for the other player.
#include <gtest/gtest.h>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_input_behaviour.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/sorting_order_updater.h"
#include "game/match/play/tongue_behaviour.h"
#include "tests/game/match/play/match_fixture.h"

namespace zorp::testing {
namespace {

TEST(MatchIsOver, FollowsTheLeadOverTheRoundsLeft) {
  struct Case {
    const char* name;
    std::vector<char> winners;  // per round: 'A', 'B' or 'T' (a tie gives both a round)
    int rounds;
    size_t overAfter;  // rounds played when the match ends
  };
  const std::vector<Case> cases = {
      {"one round", {'A'}, 1, 1},
      {"five rounds, A wins three in a row", {'A', 'A', 'A', 'B', 'B'}, 5, 3},
      {"three rounds, A wins two", {'A', 'A', 'B'}, 3, 2},
      {"three rounds, win, tie, loss", {'A', 'T', 'B'}, 3, 3},
      {"three rounds, ties all the way", {'T', 'T', 'T'}, 3, 3},
  };
  for (const Case& c : cases) {
    int a = 0, b = 0;
    size_t over = 0;
    for (size_t played = 1; played <= c.winners.size(); ++played) {
      a += c.winners[played - 1] != 'B';
      b += c.winners[played - 1] != 'A';
      if (MatchIsOver(a, b, c.rounds, static_cast<int>(played))) {
        over = played;
        break;
      }
    }
    EXPECT_EQ(over, c.overAfter) << c.name;
  }
}

PlayerNetworkBehaviour* PlayerOf(MatchClient& viewer, MatchClient& owner) {
  const auto id = owner.In([&] { return owner.runner->LocalPlayer(); });
  return viewer.In([&]() -> PlayerNetworkBehaviour* {
    for (auto* p : viewer.world->FindObjectsByType<PlayerNetworkBehaviour>())
      if (p->IsSpawned() && p->Object().InputAuthority() == id) return p;
    return nullptr;
  });
}

class MatchRules : public ::testing::Test {
 protected:
  void Meet(bool customGame) { ASSERT_TRUE(match.Meet(a, b, customGame)); }
  GameOptionsManager* Options(MatchClient& c) { return MatchFixture::Options(c); }
  GameplayManager* Controller(MatchClient& c) { return c.Controller(); }
  GameState StateOn(MatchClient& c) {
    return c.In([&] { return c.Controller()->State(); });
  }
  void Ready(MatchClient& c) {
    c.In([&] { Options(c)->ReadyUpClicked(); });
  }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
};

TEST_F(MatchRules, TheOtherPlayerSeesTheMastersOptionsAndCannotMoveThem) {
  Meet(true);
  a.In([&] {
    auto* menu = Options(a)->gameOptionsUI.Get();
    menu->roundCountSlider->SetValue(3);
    menu->roundDurationSlider->SetValue(60);
  });
  match.RunFor(0.5);
  b.In([&] {
    auto* menu = Options(b)->gameOptionsUI.Get();
    EXPECT_EQ(menu->roundCountSlider->value(), 3.0f);
    EXPECT_EQ(menu->roundDurationSlider->value(), 60.0f);
    EXPECT_FLOAT_EQ(menu->interactiveOptions->alpha, 0.5f);
    EXPECT_FALSE(menu->interactiveOptions->interactable);
    // The other player's ready press sends no options.
    menu->roundCountSlider->SetValue(5);
  });
  Ready(b);
  Ready(a);
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(b) == GameState::Waiting; }, 3.0));
  EXPECT_EQ(b.In([&] { return Controller(b)->currentGameOptions.Get(); }), (GameOptions{3, 60, 1}));
}

TEST_F(MatchRules, OptionsBelowOneBecomeOne) {
  Meet(true);
  a.In([&] { Controller(a)->ReadyUp({0, -5, 0}, a.runner->LocalPlayer()); });
  EXPECT_EQ(a.In([&] { return Controller(a)->currentGameOptions.Get(); }), (GameOptions{1, 1, 1}));
}

TEST_F(MatchRules, ACustomMatchOfThreeTiedRoundsCountsItsRoundsAndEnds) {
  Meet(true);
  // One-second rounds end before the food item can reach a tongue: every round is a 0 : 0 tie.
  a.In([&] {
    auto* menu = Options(a)->gameOptionsUI.Get();
    menu->roundCountSlider->SetValue(3);
    menu->roundDurationSlider->SetRange(1, 180);
    menu->roundDurationSlider->SetValue(1);
  });
  Ready(a);
  Ready(b);
  std::vector<std::string> roundTexts;
  // a's own seat board shows each round's result until the next round starts.
  bool resultShown = false, resultKeptIntoARound = false;
  ASSERT_TRUE(match.RunUntil([&] {
    const std::string text = b.In([&] { return Controller(b)->readyUpTimerUI->round_info->text(); });
    if (roundTexts.empty() || roundTexts.back() != text) roundTexts.push_back(text);
    const std::string result = a.In([&] { return Controller(a)->startingPoints[0]->roundResultText->text(); });
    resultShown = resultShown || result == "Tie!";
    resultKeptIntoARound = resultKeptIntoARound || (StateOn(a) == GameState::Game && !result.empty());
    return StateOn(a) == GameState::ShowingResults;
  }, 40.0));
  EXPECT_EQ(roundTexts, (std::vector<std::string>{"", "Round\n1", "Round\n2", "Round\n3"}));
  EXPECT_TRUE(resultShown);
  EXPECT_FALSE(resultKeptIntoARound);
  match.RunFor(0.5);  // the last round's tally reaches the other peer
  for (auto* c : {&a, &b}) {
    EXPECT_EQ(c->In([&] { return Controller(*c)->startingPoints[0]->RoundsWon.Get(); }), 3);
    EXPECT_EQ(c->In([&] { return Controller(*c)->startingPoints[1]->RoundsWon.Get(); }), 3);
  }
}

// Calls the other peer is allowed to send, made in the other player's name or out of turn:
// none of them changes anything.
TEST_F(MatchRules, ForgedCallsFromTheOtherPeerTakeNoEffect) {
  Meet(false);
  const auto playerA = a.In([&] { return a.runner->LocalPlayer(); });
  // Readying the master's player from b.
  b.In([&] { Controller(b)->RPC_PlayerReady(playerA); });
  match.RunFor(0.5);
  EXPECT_FALSE(a.In([&] { return PlayerOf(a, a)->Ready.Get(); }));
  // Seating b's object again, or a's object in b's name.
  b.In([&] { Controller(b)->RPC_PlayerJoined(PlayerOf(b, a)->Id()); });
  match.RunFor(0.5);
  EXPECT_EQ(a.In([&] { return PlayerOf(a, a)->StartingPointIndex.Get(); }), 0);
  // Moving a's seat from b.
  b.In([&] { PlayerOf(b, a)->RPC_AssignStartingPointIndex(1); });
  match.RunFor(0.5);
  EXPECT_EQ(a.In([&] { return PlayerOf(a, a)->StartingPointIndex.Get(); }), 0);

  Ready(a);
  Ready(b);
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Game; }, 6.0));
  // Back to the options step mid-round.
  b.In([&] { Controller(b)->RPC_LoadGameCreationScene(); });
  // A squirt in a's name at b itself, and a point b gives its own tongue.
  b.In([&] { Controller(b)->RPC_StartSquirt(PlayerOf(b, a)->Id(), 1); });
  const int before = b.In([&] { return PlayerOf(b, b)->tongue()->Score.Get(); });
  b.In([&] { PlayerOf(b, b)->tongue()->RpcUpdateScore(1); });
  // Resetting a's score from b.
  b.In([&] { PlayerOf(b, a)->Rpc_PlayerReset(); });
  match.RunFor(0.5);
  EXPECT_EQ(StateOn(a), GameState::Game);
  EXPECT_FALSE(b.In([&] { return PlayerOf(b, b)->Blinded(); }));
  EXPECT_FALSE(a.In([&] { return PlayerOf(a, b)->Blinded(); }));
  EXPECT_LE(b.In([&] { return PlayerOf(b, b)->tongue()->Score.Get(); }),
            before + a.In([&] { return PlayerOf(a, b)->tongue()->AwardedScore(); }));
  EXPECT_EQ(b.In([&] { return PlayerOf(b, b)->tongue()->Score.Get(); }),
            a.In([&] { return PlayerOf(a, b)->tongue()->AwardedScore(); }))
      << "b's score is what the master awarded, nothing more";
}

TEST_F(MatchRules, KeysMoveTheOwnCharacterUpItsSeatLineWithinTheLimits) {
  Meet(false);
  Ready(a);
  Ready(b);
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Game; }, 6.0));
  const engine::Vector3 start = b.In([&] { return PlayerOf(b, b)->transform().position(); });
  b.In([&] { PlayerInputBehaviour::recorded->Get()->OnMove({0.3f, 1.0f}); });
  float highest = start.y;
  for (int frame = 0; frame < 120; ++frame) {
    match.Frame();
    const engine::Vector3 here = b.In([&] { return PlayerOf(b, b)->transform().position(); });
    EXPECT_FLOAT_EQ(here.x, start.x) << "frame " << frame;
    EXPECT_LE(here.y, b.In([] { return PlaySpace::TopLimit(); }));
    highest = std::max(highest, here.y);
  }
  EXPECT_FLOAT_EQ(highest, 3.5f) << "held up, the character stops at the top limit";
  // The master's copy follows the owner.
  match.RunFor(0.3);
  EXPECT_NEAR(a.In([&] { return PlayerOf(a, b)->transform().position().y; }), 3.5f, 0.01f);
  // Released, it glides to rest.
  b.In([&] { PlayerInputBehaviour::recorded->Get()->OnMove({0, 0}); });
  match.RunFor(0.5);
  const float rest = b.In([&] { return PlayerOf(b, b)->transform().position().y; });
  match.RunFor(0.5);
  EXPECT_FLOAT_EQ(b.In([&] { return PlayerOf(b, b)->transform().position().y; }), rest);
}

}  // namespace
}  // namespace zorp::testing

namespace zorp::testing {
namespace {

TEST(SortingOrder, LowerObjectsDrawInFront) {
  EXPECT_EQ(SortingOrderUpdater::OrderAt(0, 1.234f), -123);
  EXPECT_EQ(SortingOrderUpdater::OrderAt(0, -1.234f), 123);
  EXPECT_EQ(SortingOrderUpdater::OrderAt(0, 0.0f), 0);
  // The arena's offset keeps every height of the play space above the floor.
  EXPECT_GT(SortingOrderUpdater::OrderAt(kSortingOffset, 4.5f), -10);
  EXPECT_GT(SortingOrderUpdater::OrderAt(kSortingOffset, -3.5f), SortingOrderUpdater::OrderAt(kSortingOffset, 3.5f));
}

}  // namespace
}  // namespace zorp::testing
