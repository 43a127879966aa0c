// Achievements in the real game with two clients that meet through quick play: each client's
// record file holds its own progress only, a win moves the winner's game and streak records, and
// a loss leaves an achievement that needs a win unchanged.
#include <gtest/gtest.h>

#include "game/match/menu/create_room_ui.h"
#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/session/network_session_manager.h"
#include "game/meta/widgets/button_text_toggle.h"
#include "platform/engine/data/json.h"
#include "platform/net/client/network_runner.h"
#include "tests/game/scenes/front_end_steps.h"
#include "tests/game/scenes/match_steps.h"

namespace zorp::testing {
namespace {

using Transport = GameHarnessOptions::Transport;
using Json = engine::json::Json;

// The saved data of one achievement's record in the client's file ("null" when absent).
Json Entry(GameClient& c, const std::string& achievementID) {
  const std::optional<std::string> text = c.ReadRecord("Achievements", "AchievementSave");
  Json root;
  if (!text || !engine::json::Parse(*text, root)) return nullptr;
  for (const Json& entry : root["achievementProgresses"])
    if (entry["data"]["achievementID"] == achievementID) return entry["data"];
  return nullptr;
}

class MatchAchievements : public ::testing::TestWithParam<Transport> {
 protected:
  MatchAchievements() : game(Options()), a(game.client(0)), b(game.client(1)) {}

  GameHarnessOptions Options() const {
    GameHarnessOptions options = ScreenOptions(2);
    options.transport = GetParam();
    return options;
  }

  // Both clients into one session: by quick play, or into a room that `a` creates (private when
  // asked) and `b` joins by its name.
  void PlayIntoARound(bool room = false, bool privateRoom = false) {
    AcceptedTermsBefore(game);
    if (room) {
      CreateRoom(a, OpenCreateRoom(game, a), "tworoom", privateRoom);
      ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Game"); }));
      CreateRoom(b, OpenCreateRoom(game, b), "tworoom");
      ASSERT_NO_FATAL_FAILURE(ReadyIntoTheRound(game, a, b, master));
    } else {
      ASSERT_NO_FATAL_FAILURE(QuickPlayIntoARound(game, a, b, master));
    }
    TakeTheFoodAway(*master);
  }

  void Lick(GameClient& owner, int licks) { AwardLicks(*master, owner, licks); }

  // Every round is cut short on the master over ENet, where time is real; a room game may have
  // several rounds.
  void PlayOutTheMatch() {
    int cutRound = -1;
    ASSERT_TRUE(RunUntil(
        game,
        [&] {
          if (GetParam() == Transport::Enet && InState(*master, GameState::Game))
            master->In([&] {
              GameplayManager* controller = GameplayManager::Instance->Get();
              if (controller->RoundCounter() == cutRound) return;
              cutRound = controller->RoundCounter();
              controller->gameplayTimer = engine::net::TickTimer::CreateFromSeconds(*SessionRunner(*master), 1.0f);
            });
          return InState(a, GameState::ShowingResults) && InState(b, GameState::ShowingResults);
        },
        400.0));
  }

  GameHarness game;
  GameClient& a;
  GameClient& b;
  GameClient* master = nullptr;
};

TEST_P(MatchAchievements, AWinMovesOnlyTheWinnersRecordsAndALossLeavesAWinRequiredOneUnchanged) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  // A fresh start wrote every authored achievement at zero on both clients.
  for (GameClient* c : {&a, &b}) {
    EXPECT_EQ(Entry(*c, "100_streak_3"),
              Json::parse(R"({"achievementID":"100_streak_3","completed":false,"winStreakProgress":{"streaks":0}})"));
    EXPECT_EQ(Entry(*c, "101_win_3")["gamesProgress"]["numberOfGames"], 0);
  }
  GameClient& winner = a;
  GameClient& loser = b;
  Lick(winner, 3);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheMatch());
  ASSERT_TRUE(RunUntil(
      game, [&] { return winner.HasScene("Win") && loser.HasScene("Lose"); }, 10.0));
  game.StepSeconds(0.5);

  EXPECT_EQ(Entry(winner, "100_streak_3")["winStreakProgress"]["streaks"], 1);
  EXPECT_EQ(Entry(winner, "101_win_3")["gamesProgress"]["numberOfGames"], 1);
  EXPECT_EQ(Entry(winner, "101_first_game")["completed"], true);
  EXPECT_EQ(Entry(winner, "101_games_25")["gamesProgress"]["numberOfGames"], 1);

  EXPECT_EQ(Entry(loser, "100_streak_3")["winStreakProgress"]["streaks"], 0);
  EXPECT_EQ(Entry(loser, "101_win_3"),
            Json::parse(R"({"achievementID":"101_win_3","completed":false,"gamesProgress":{"numberOfGames":0}})"))
      << "a loss leaves an achievement that needs a win as it was";
  EXPECT_EQ(Entry(loser, "101_first_game")["completed"], true) << "every finished game counts for this one";
  EXPECT_EQ(Entry(loser, "101_games_25")["gamesProgress"]["numberOfGames"], 1);
}

// A private room played to its end is the one-off task of the player whose client calculates
// the results (the room's master); a listed room is no one's.
TEST_P(MatchAchievements, APrivateRoomPlayedToItsEndCompletesThePrivateGameTaskOnTheMaster) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound(true, true));
  ASSERT_EQ(master, &a) << "the room's creator holds the session";
  Lick(b, 1);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheMatch());
  game.StepSeconds(0.5);
  EXPECT_EQ(Entry(a, "103_private_game")["miscProgress"]["miscTaskComplete"], true);
  EXPECT_EQ(Entry(b, "103_private_game")["completed"], false);
  EXPECT_EQ(Entry(a, "103_community")["completed"], false) << "another one-off task";
}

TEST_P(MatchAchievements, AListedRoomLeavesThePrivateGameTaskOpen) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound(true, false));
  ASSERT_NO_FATAL_FAILURE(PlayOutTheMatch());
  game.StepSeconds(0.5);
  for (GameClient* c : {&a, &b}) EXPECT_EQ(Entry(*c, "103_private_game")["completed"], false);
}

INSTANTIATE_TEST_SUITE_P(Transports, MatchAchievements, ::testing::Values(Transport::Simulated, Transport::Enet),
                         [](const auto& info) { return info.param == Transport::Simulated ? "Simulated" : "Enet"; });

}  // namespace
}  // namespace zorp::testing
