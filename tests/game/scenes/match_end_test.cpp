// How a match ends, in the real game with two clients that meet through quick play: the results
// screens and the saved streaks, a tie, an opponent that vanishes mid-round, and leaving from the
// in-game menu. Outcomes are forced on the master: the food item is taken away and licks are
// awarded by hand, so nothing is left to a bounce.
#include <gtest/gtest.h>

#include "platform/services/local_games_service.h"

#include <algorithm>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/results/results_manager.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/spine/game.h"
#include "game/match/spine/game_data.h"
#include "game/match/spine/game_manager.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "platform/engine/data/json.h"
#include "platform/net/client/network_runner.h"
#include "tests/game/scenes/front_end_steps.h"
#include "tests/game/scenes/match_steps.h"

namespace zorp::testing {
namespace {

using Transport = GameHarnessOptions::Transport;

GameplayManager* Controller(GameClient& c) {
  return c.In([&]() -> GameplayManager* {
    GameplayManager* controller = GameplayManager::Instance->Get();
    return controller && controller->IsSpawned() ? controller : nullptr;
  });
}

bool SessionEnded(GameClient& c) {
  engine::net::NetworkRunner* runner = SessionRunner(c);
  return !c.HasScene("Game") && (!runner || c.In([&] { return !runner->IsRunning(); }));
}

GameData SavedRecord(GameClient& c) {
  const std::optional<std::string> text = c.ReadRecord("Zorp", "gameData", orvan::DataConfig{true});
  if (!text) return GameData{};
  return engine::json::FromText<GameData>(*text).value_or(GameData{});
}

orvan::OrvanUIPanel* FailurePanel(GameClient& c) {
  return c.In([&] { return NetworkSessionManager::Find(c.world())->connectionFailedPanel.Get(); });
}

bool OverlayGone(GameClient& c) {
  return c.In([] {
    LoadingScreenBehaviour* overlay = LoadingScreenBehaviour::Instance->Get();
    return !overlay->fadeIn && overlay->group->alpha < 0.01f;
  });
}

// How often the front end raised the "Player Left" panel.
size_t PlayerLeftPanels(GameClient& c) {
  const std::vector<std::string> lines = c.logs().Texts(engine::LogLevel::Info);
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), "ShowPlayerLeft"));
}

bool MainMenuShowing(GameClient& c) {
  MainMenuUI* menu = Find<MainMenuUI>(c);
  return menu && c.In([&] { return menu->IsShowingMenu(); });
}

class MatchEnd : public ::testing::TestWithParam<Transport> {
 protected:
  MatchEnd() : game(Options()), a(game.client(0)), b(game.client(1)) {}

  GameHarnessOptions Options() const {
    GameHarnessOptions options = ScreenOptions(2);
    options.transport = GetParam();
    return options;
  }

  // Both clients quick-play into one session, pass the options step and start the round; each
  // has one win behind it, so a loss and a tie show in the saved streak.
  void PlayIntoARound() {
    AcceptedTermsBefore(game);
    // Signed out of the games service, so the names are the ones the test gives.
    for (GameClient* c : {&a, &b})
      c->In([] {
        auto& service = dynamic_cast<engine::services::LocalGamesService&>(engine::services::GamesService());
        service.script().signIn.outcome = engine::services::StandInOutcome::Fail;
      });
    for (GameClient* c : {&a, &b}) c->In([] { GameManager::SubmitGameResult(true, false); });
    ASSERT_NO_FATAL_FAILURE(QuickPlayIntoARound(game, a, b, master));
    TakeTheFoodAway(*master);
  }

  // The client's own player object takes a name (each owner writes its own).
  void Name(GameClient& c, const std::string& name) {
    c.In([&] {
      for (PlayerNetworkBehaviour* p : c.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
        if (p->HasStateAuthority()) p->PlayerName = PlayerNetworkBehaviour::Name(name);
    });
  }

  std::pair<std::string, std::string> ShownNames(GameClient& c) {
    ResultsManager* results = Find<ResultsManager>(c);
    if (!results) return {};
    return c.In([&] { return std::make_pair(results->userNameText->text(), results->otherPlayerText->text()); });
  }

  void Lick(GameClient& owner, int licks) { AwardLicks(*master, owner, licks); }

  // Over ENet time is real: the round is cut short on the master so the test waits seconds, not
  // minutes. The simulated runs play the whole default round.
  void PlayOutTheRound() {
    if (GetParam() != Transport::Simulated)
      master->In([&] {
        GameplayManager* controller = Controller(*master);
        controller->gameplayTimer = engine::net::TickTimer::CreateFromSeconds(*SessionRunner(*master), 1.0f);
      });
    ASSERT_TRUE(RunUntil(game, [&] { return InState(a, GameState::ShowingResults) && InState(b, GameState::ShowingResults); },
                         120.0));
  }

  void Picture(GameClient& c, const std::string& name) {
    if (GetParam() == Transport::Simulated) Screenshot(game, c, name);
  }

  GameHarness game;
  GameClient& a;
  GameClient& b;
  GameClient* master = nullptr;
};

// The winner's client shows the win screen and the other the lose screen, each with its own
// name as its own; the streaks move (win + 1, loss to 0); both sessions end within the
// acknowledgement wait; the menu button brings each back to the main menu with the overlay gone.
TEST_P(MatchEnd, AQuickMatchEndsOnTheWinAndLoseScreensAndTheMenuButtonGoesHome) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  GameClient& winner = b;
  GameClient& loser = a;
  Name(a, "Abe");
  Name(b, "Bea");
  Lick(winner, 3);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheRound());
  const long resultsFrame = game.frames();
  if (GetParam() == Transport::Simulated) {
    EXPECT_GE(game.simulatedSeconds(), 90.0) << "the whole default round";
  }

  ASSERT_TRUE(RunUntil(game, [&] { return winner.HasScene("Win") && loser.HasScene("Lose"); }, 10.0));
  EXPECT_FALSE(winner.HasScene("Lose") || winner.HasScene("Tie") || loser.HasScene("Win") || loser.HasScene("Tie"));
  // The 1.5 s pause, the scene load and at most the 5 s wait.
  ASSERT_TRUE(RunUntil(game, [&] { return SessionEnded(a) && SessionEnded(b); }, 9.0));
  EXPECT_LE(game.frames() - resultsFrame, 9 * GameHarness::kFramesPerSecond);
  EXPECT_FALSE(a.HasScene("GameOptions") || b.HasScene("GameOptions"));

  EXPECT_EQ(ShownNames(winner), std::make_pair(std::string("Bea"), std::string("Abe")));
  EXPECT_EQ(ShownNames(loser), std::make_pair(std::string("Abe"), std::string("Bea")));
  for (GameClient* c : {&winner, &loser}) {
    ResultsManager* results = Find<ResultsManager>(*c);
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(c->In([&] { return results->playAgainButton->gameObject().activeSelf(); })) << "nobody can rejoin";
    EXPECT_FALSE(c->In([&] { return FailurePanel(*c)->ShowPanel(); }));
  }
  EXPECT_EQ(SavedRecord(winner).currentStreak, 2);
  EXPECT_EQ(SavedRecord(winner).highestStreak, 2);
  EXPECT_EQ(SavedRecord(loser).currentStreak, 0);
  EXPECT_EQ(SavedRecord(loser).highestStreak, 1);
  game.StepSeconds(0.5);
  Picture(winner, "results_win.png");
  Picture(loser, "results_lose.png");

  for (GameClient* c : {&a, &b}) Press(*c, Find<ResultsManager>(*c)->menuButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return MainMenuShowing(a) && MainMenuShowing(b); }));
  game.StepSeconds(1.5);
  for (GameClient* c : {&a, &b}) {
    EXPECT_FALSE(c->HasScene("Win") || c->HasScene("Lose") || c->HasScene("Game"));
    EXPECT_TRUE(OverlayGone(*c));
  }
  // The screen recorded its result once.
  EXPECT_EQ(SavedRecord(winner).currentStreak, 2);
}

// Equal licks: both clients show the tie screen and keep their streaks; each names itself as its
// own (an unnamed player shows as "You" to itself and "Opponent" to the other).
TEST_P(MatchEnd, EqualLicksEndInATieOnBothClients) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  Name(a, "Abe");
  Lick(a, 2);
  Lick(b, 2);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheRound());
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Tie") && b.HasScene("Tie"); }, 10.0));
  ASSERT_TRUE(RunUntil(game, [&] { return SessionEnded(a) && SessionEnded(b); }, 9.0));
  for (GameClient* c : {&a, &b}) {
    EXPECT_FALSE(c->HasScene("Win") || c->HasScene("Lose"));
    EXPECT_EQ(SavedRecord(*c).currentStreak, 1);
  }
  EXPECT_EQ(ShownNames(a), std::make_pair(std::string("Abe"), std::string("Opponent")));
  EXPECT_EQ(ShownNames(b), std::make_pair(std::string("You"), std::string("Abe")));
  game.StepSeconds(0.5);
  Picture(a, "results_tie.png");
}

// Double licks count double in the round's result: two licks under the power-up (4 points) beat
// three plain ones (3 points), and both peers show the points the master counted.
TEST_P(MatchEnd, DoubleLicksCountAsPointsInTheRoundResult) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  constexpr int kDoubleLicks = 2;  // its index in data/items/crate_items.json
  const engine::net::PlayerRef bPlayer = b.In([&] { return SessionRunner(b)->LocalPlayer(); });
  master->In([&] { master->world().FindFirstObjectByType<PowerUpManager>()->GivePowerUp(bPlayer, kDoubleLicks); });
  ASSERT_TRUE(RunUntil(game, [&] {
    return b.In([&] {
      for (PlayerNetworkBehaviour* p : b.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
        if (p->HasInputAuthority()) return p->IsPowerUpActive_Networked(PowerUpType::DoubleLicks);
      return false;
    });
  }, 5.0));
  game.StepSeconds(0.5);
  Lick(b, 2);
  Lick(a, 3);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheRound());
  for (GameClient* viewer : {&a, &b})
    for (const std::pair<GameClient*, int>& expected : {std::pair{&a, 3}, std::pair{&b, 4}}) {
      GameClient* owner = expected.first;  // lambdas below read it
      const int points = expected.second;
      const engine::net::PlayerRef player = owner->In([&] { return SessionRunner(*owner)->LocalPlayer(); });
      EXPECT_EQ(viewer->In([&] {
        for (PlayerNetworkBehaviour* p : viewer->world().FindObjectsByType<PlayerNetworkBehaviour>(false))
          if (p->Object().InputAuthority() == player) return p->tongue()->Score.Get();
        return -1;
      }), points);
    }
  ASSERT_TRUE(RunUntil(game, [&] { return b.HasScene("Win") && a.HasScene("Lose"); }, 10.0));
  EXPECT_FALSE(b.HasScene("Lose") || a.HasScene("Win"));
}

// An opponent that stops without a word mid-round: the other client gets "Player Left", no
// results, an unchanged record, and the main menu after OK.
TEST_P(MatchEnd, AnOpponentThatVanishesMidRoundEndsTheMatchWithPlayerLeft) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  game.StepSeconds(1.0);
  GameClient& stays = master == &a ? b : a;  // the one left behind is not the master
  const int leaver = master->In([&] { return SessionRunner(*master)->LocalPlayer().playerId; });
  game.Freeze(*master);
  ASSERT_TRUE(RunUntil(game, [&] { return stays.In([&] { return FailurePanel(stays)->ShowPanel(); }); }, 20.0));
  EXPECT_EQ(stays.In([&] { return NetworkSessionManager::Find(stays.world())->connectionFailText->text(); }), "Player Left");
  ASSERT_TRUE(RunUntil(game, [&] { return SessionEnded(stays); }, 3.0));
  game.StepSeconds(3.0);
  EXPECT_FALSE(stays.HasScene("Win") || stays.HasScene("Lose") || stays.HasScene("Tie"));
  EXPECT_EQ(SavedRecord(stays).currentStreak, 1);
  // Both the runner's news and the controller's own callback report the departure: one road runs.
  EXPECT_EQ(PlayerLeftPanels(stays), 1u);
  const std::vector<std::string> lines = stays.logs().Texts(engine::LogLevel::Info);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "player left " + std::to_string(leaver)), lines.end());

  Press(stays, stays.In([&] { return NetworkSessionManager::Find(stays.world())->connectionFailOkayButton.Get(); }));
  ASSERT_TRUE(RunUntil(game, [&] { return MainMenuShowing(stays); }));
  EXPECT_FALSE(stays.In([&] { return FailurePanel(stays)->ShowPanel(); }));
}

// The in-game menu's leave button ends the match for both: the leaver goes home at once, the
// other hears "Player Left" and goes home after OK; nobody's record changes.
orvan::OrvanUIButton* ButtonNamed(GameClient& c, const std::string& name) {
  return c.In([&] {
    for (auto* button : c.world().FindObjectsByType<orvan::OrvanUIButton>(false))
      if (button->gameObject().name() == name) return button;
    return static_cast<orvan::OrvanUIButton*>(nullptr);
  });
}

// Leave opens the in-game menu over the running round (its own front-end state); Stay closes it
// and the round goes on.
TEST_P(MatchEnd, TheInGameMenuOpensOverTheRoundAndStayClosesIt) {
  if (GetParam() != Transport::Simulated) GTEST_SKIP() << "the simulated run covers this road";
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  game.StepSeconds(1.0);
  Press(a, ButtonNamed(a, "Leave"));
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("InGameMenu") && ButtonNamed(a, "Stay"); }));
  EXPECT_EQ(a.In([] { return *Game::CurrentStateType; }), Game::GameStateType::InGameMenu);
  game.StepSeconds(0.5);
  Picture(a, "in_game_menu.png");
  Press(a, ButtonNamed(a, "Stay"));
  ASSERT_TRUE(RunUntil(game, [&] { return !a.HasScene("InGameMenu"); }));
  EXPECT_EQ(a.In([] { return *Game::CurrentStateType; }), Game::GameStateType::Game);
  EXPECT_TRUE(InState(a, GameState::Game) && InState(b, GameState::Game)) << "the round goes on for both";
}

TEST_P(MatchEnd, LeavingFromTheInGameMenuEndsTheMatchForBoth) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  game.StepSeconds(1.0);
  Press(a, ButtonNamed(a, "Leave"));
  ASSERT_TRUE(RunUntil(game, [&] { return ButtonNamed(a, "Leave match") != nullptr; }));
  game.StepSeconds(0.5);
  Press(a, ButtonNamed(a, "Leave match"));
  ASSERT_TRUE(RunUntil(game, [&] { return SessionEnded(a) && MainMenuShowing(a); }));
  ASSERT_TRUE(RunUntil(game, [&] { return b.In([&] { return FailurePanel(b)->ShowPanel(); }); }, 20.0));
  EXPECT_EQ(b.In([&] { return NetworkSessionManager::Find(b.world())->connectionFailText->text(); }), "Player Left");
  ASSERT_TRUE(RunUntil(game, [&] { return SessionEnded(b); }, 3.0));
  EXPECT_EQ(PlayerLeftPanels(b), 1u);
  EXPECT_EQ(PlayerLeftPanels(a), 0u);
  Press(b, b.In([&] { return NetworkSessionManager::Find(b.world())->connectionFailOkayButton.Get(); }));
  ASSERT_TRUE(RunUntil(game, [&] { return MainMenuShowing(b); }));
  game.StepSeconds(1.5);
  for (GameClient* c : {&a, &b}) {
    EXPECT_FALSE(c->In([&] { return FailurePanel(*c)->ShowPanel(); }));
    EXPECT_TRUE(OverlayGone(*c));
    EXPECT_EQ(SavedRecord(*c).currentStreak, 1);
  }
}

// An opponent that vanishes while the results show changes nothing: the results road goes on and
// the session ends after the acknowledgement wait.
TEST_P(MatchEnd, AnOpponentThatVanishesDuringTheResultsChangesNothing) {
  if (GetParam() != Transport::Simulated) GTEST_SKIP() << "the simulated run covers this road";
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  Lick(a, 1);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheRound());
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Win") && b.HasScene("Lose"); }, 10.0));
  game.Freeze(b);
  ASSERT_TRUE(RunUntil(game, [&] { return SessionEnded(a); }, 9.0));
  game.StepSeconds(6.0);  // past the service's silence limit: the departure is heard
  EXPECT_TRUE(a.HasScene("Win"));
  EXPECT_EQ(PlayerLeftPanels(a), 0u);
  EXPECT_EQ(SavedRecord(a).currentStreak, 2);
}

// Once every player can rejoin, the results screen offers play again and the session stays; play
// again on both starts the options step of a fresh match, its acknowledgements counted anew.
TEST_P(MatchEnd, PlayAgainStartsAFreshMatchWhenEveryPlayerCanRejoin) {
  if (GetParam() != Transport::Simulated) GTEST_SKIP() << "the simulated run covers this road";
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  for (GameClient* c : {&a, &b})
    c->In([&] {
      for (PlayerNetworkBehaviour* p : c->world().FindObjectsByType<PlayerNetworkBehaviour>(false))
        if (p->HasStateAuthority()) p->isWexlo = true;
    });
  Lick(b, 1);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheRound());
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Lose") && b.HasScene("Win"); }, 10.0));
  game.StepSeconds(6.0);
  for (GameClient* c : {&a, &b}) {
    EXPECT_FALSE(SessionEnded(*c)) << "a session that can be rejoined stays";
    ResultsManager* results = Find<ResultsManager>(*c);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(c->In([&] { return results->playAgainButton->gameObject().activeSelf(); }));
  }
  EXPECT_EQ(master->In([&] { return Controller(*master)->playersAcknowledgedResults.Get(); }), 2);

  for (GameClient* c : {&a, &b}) Press(*c, Find<ResultsManager>(*c)->playAgainButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] {
    return InState(a, GameState::GameCreation) && InState(b, GameState::GameCreation) && Find<GameOptionsManager>(a) &&
           Find<GameOptionsManager>(b);
  }));
  for (GameClient* c : {&a, &b}) {
    EXPECT_FALSE(c->HasScene("Win") || c->HasScene("Lose"));
    EXPECT_EQ(c->In([&] { return Controller(*c)->RoundCounter(); }), 0);
  }
  EXPECT_EQ(master->In([&] { return Controller(*master)->playersAcknowledgedResults.Get(); }), 0);

  // The fresh match plays to its own result.
  game.StepSeconds(0.5);
  for (GameClient* c : {&a, &b}) c->In([&] { Find<GameOptionsManager>(*c)->ReadyUpClicked(); });
  ASSERT_TRUE(RunUntil(game, [&] { return InState(a, GameState::Game) && InState(b, GameState::Game); }));
  TakeTheFoodAway(*master);
  Lick(a, 2);
  ASSERT_NO_FATAL_FAILURE(PlayOutTheRound());
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Win") && b.HasScene("Lose"); }, 10.0));
  game.StepSeconds(0.5);
  EXPECT_EQ(SavedRecord(a).currentStreak, 1);
  EXPECT_EQ(SavedRecord(b).currentStreak, 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, MatchEnd,
                         ::testing::Values(Transport::Simulated, Transport::Enet, Transport::EnetAndWebSocket),
                         [](const auto& info) {
                           return info.param == Transport::Simulated ? "Simulated"
                                  : info.param == Transport::Enet    ? "Enet"
                                                                     : "EnetAndWebSocket";
                         });

}  // namespace
}  // namespace zorp::testing
