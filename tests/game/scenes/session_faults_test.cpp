#include <gtest/gtest.h>

#include <stdexcept>

#include "game/match/menu/lobby_ui.h"
#include "game/match/menu/main_menu_ui.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "platform/engine/data/files.h"
#include "platform/net/client/network_settings.h"
#include "tests/game/scenes/front_end_steps.h"

using namespace zorp;
using engine::net::NetworkRunner;
using engine::net::ShutdownReason;
using zorp::testing::GameClient;
using zorp::testing::GameHarness;
using namespace zorp::testing;

namespace {

// What a create or join request was answered.
struct Answer {
  int calls = 0;
  bool success = true;
  std::string message;
  NetworkSessionManager::SessionCallback Record() {
    return [this](bool ok, const std::string& text) {
      ++calls;
      success = ok;
      message = text;
    };
  }
};

NetworkSessionManager& Manager(GameClient& c) { return *c.In([&] { return NetworkSessionManager::Find(c.world()); }); }

std::string OverlayText(GameClient& c) {
  return c.In([] { return LoadingScreenBehaviour::Instance->Get()->loadingMessageDisplay->text(); });
}

bool OverlayFadingIn(GameClient& c) {
  return c.In([] { return LoadingScreenBehaviour::Instance->Get()->fadeIn; });
}

// A start that cannot happen: the panel says why, the caller hears false with the same words,
// the overlay hides and a fresh idle runner stands ready.
void ExpectFailedStart(GameHarness& game, GameClient& c, const Answer& answer, const std::string& reason) {
  game.StepSeconds(0.5);
  NetworkSessionManager& manager = Manager(c);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(answer.message, reason);
  EXPECT_TRUE(c.In([&] { return manager.connectionFailedPanel->ShowPanel(); }));
  EXPECT_EQ(c.In([&] { return manager.connectionFailText->text(); }), reason);
  EXPECT_EQ(c.In([&] { return manager.connectionFailTitle->text(); }), NetworkSessionManager::FailureTitle(reason));
  EXPECT_FALSE(OverlayFadingIn(c));
  EXPECT_EQ(OverlayText(c), "Entering Gameplay");
  EXPECT_FALSE(manager.starting());
  NetworkRunner* runner = c.In([] { return NetworkSessionManager::Runner->Get(); });
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->state(), NetworkRunner::State::Idle);
}

}  // namespace

// A game scene missing from the build never reaches the service: the start fails here.
TEST(SessionFaults, AGameSceneMissingFromTheBuildFailsTheStartWithAClearReason) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  OpenMainMenu(game, c);
  Answer answer;
  c.In([&] {
    NetworkSessionManager& manager = Manager(c);
    manager.loadGameScene = std::make_shared<orvan::SceneSO>();
    manager.loadGameScene->sceneName = "Nowhere";
    manager.OnCreateGamePressed("room", false, answer.Record());
  });
  ExpectFailedStart(game, c, answer, NetworkSessionManager::kMissingGameScene);
}

// The networking library raising instead of answering is a failed start like any other.
TEST(SessionFaults, AStartThatRaisesIsAFailedStart) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  OpenMainMenu(game, c);
  Answer answer;
  c.In([&] {
    engine::net::NetworkSettings::Current().transportFactory = []() -> std::unique_ptr<engine::net::Transport> {
      throw std::runtime_error("no sockets left");
    };
    Manager(c).OnJoinPressed("room", answer.Record());
  });
  ExpectFailedStart(game, c, answer, "Error");
}

// A listing whose lobby join fails, or raises, ends with an empty list and a working refresh.
TEST(SessionFaults, AFailedOrRaisingLobbyJoinEndsTheListingAndRefreshWorksAgain) {
  for (bool raises : {false, true}) {
    SCOPED_TRACE(raises ? "raises" : "fails");
    GameHarness game(ScreenOptions(1));
    AcceptedTermsBefore(game);
    GameClient& c = game.client(0);
    MainMenuUI* menu = OpenMainMenu(game, c);
    c.In([&] {
      engine::net::NetworkSettings::Current().transportFactory = [raises]() -> std::unique_ptr<engine::net::Transport> {
        if (raises) throw std::runtime_error("no sockets left");
        return nullptr;
      };
    });
    Press(c, menu->_lobbyButton.Get());
    LobbyUI* lobby = nullptr;
    ASSERT_TRUE(RunUntil(game, [&] { return (lobby = Find<LobbyUI>(c)) && c.In([&] { return lobby->IsShowingMenu(); }); }));
    game.StepSeconds(1.0);
    EXPECT_FALSE(Manager(c).listingSessions());
    EXPECT_TRUE(c.In([&] { return lobby->refreshListButton->IsInteractable(); }));
    EXPECT_FALSE(c.In([&] { return lobby->refreshPanel->ShowPanel(); }));
    EXPECT_TRUE(c.In([&] { return lobby->emptyListNote->activeSelf(); }));
    Press(c, lobby->refreshListButton.Get());
    game.StepSeconds(0.5);
    EXPECT_TRUE(c.In([&] { return lobby->refreshListButton->IsInteractable(); }));
  }
}

// The region preference picks the region of the next start; a value outside the list means the
// best region instead of reading past the list.
TEST(SessionFaults, TheRegionPreferenceIsReadSafely) {
  struct Case {
    int preference;
    std::string region;
  };
  for (const Case& k : {Case{0, ""}, Case{3, "usw"}, Case{5, "asia"}, Case{6, ""}, Case{-1, ""}, Case{1000000, ""}}) {
    SCOPED_TRACE(k.preference);
    GameHarness game(ScreenOptions(1));
    AcceptedTermsBefore(game);
    GameClient& c = game.client(0);
    c.In([&] { engine::Preferences::Default().SetInt(NetworkSessionManager::kRegionPreference, k.preference); });
    MainMenuUI* menu = OpenMainMenu(game, c);
    EXPECT_EQ(Manager(c).currentRegion, k.region);
    Press(c, menu->_quickPlayButton.Get());
    game.StepSeconds(0.1);
    EXPECT_EQ(c.In([] { return engine::net::NetworkSettings::Current().fixedRegion; }), k.region);
  }
}

// A session that ends abnormally shows the overlay, fades it out with "Returning To Main Menu",
// closes the game scene and the options scene and names the reason on the panel; OK brings the main menu back, and
// with the main menu open it only hides. The other client's match hears its opponent left and
// ends that session normally: no overlay, the panel says "Player Left".
TEST(SessionFaults, ShutdownsCleanUpTheFrontEnd) {
  GameHarness game(ScreenOptions(2));
  AcceptedTermsBefore(game);
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  for (GameClient* c : {&a, &b}) Press(*c, OpenMainMenu(game, *c)->_quickPlayButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Game") && b.HasScene("Game"); }));
  game.StepSeconds(1.0);

  // The options scene open beside the match closes with it.
  if (!a.HasScene("GameOptions")) a.In([&] { a.world().scenes().LoadScene("GameOptions", engine::LoadSceneMode::Additive); });
  ASSERT_TRUE(a.HasScene("GameOptions"));
  a.In([] { NetworkSessionManager::Runner->Get()->Shutdown(ShutdownReason::ConnectionTimeout); });
  game.Step();
  EXPECT_EQ(OverlayText(a), "Returning To Main Menu");
  EXPECT_FALSE(OverlayFadingIn(a));
  RunUntil(game, [&] { return !a.HasScene("Game") && !a.HasScene("GameOptions"); });
  EXPECT_FALSE(a.HasScene("Game"));
  EXPECT_FALSE(a.HasScene("GameOptions"));
  NetworkSessionManager& manager = Manager(a);
  EXPECT_TRUE(a.In([&] { return manager.connectionFailedPanel->ShowPanel(); }));
  EXPECT_EQ(a.In([&] { return manager.connectionFailText->text(); }), "ConnectionTimeout");
  EXPECT_EQ(a.In([&] { return manager.connectionFailTitle->text(); }), "Connection lost");
  Press(a, manager.connectionFailOkayButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("MainMenu"); }));
  EXPECT_FALSE(a.In([&] { return manager.connectionFailedPanel->ShowPanel(); }));

  // OK with the main menu already open only hides the panel.
  a.In([&] { manager.ShowPlayerLeft("Player Left"); });
  EXPECT_EQ(a.In([&] { return manager.connectionFailText->text(); }), "Player Left");
  Press(a, manager.connectionFailOkayButton.Get());
  game.StepSeconds(0.5);
  EXPECT_EQ(a.In([&] { return a.world().scenes().loadedScenes().size(); }), 2u);  // persistent and main menu

  // The other client's opponent left: its match ends its session normally (no overlay), the
  // game scene closes and the panel says why.
  NetworkSessionManager& managerB = Manager(b);
  ASSERT_TRUE(RunUntil(game, [&] { return !b.HasScene("Game"); }));
  EXPECT_TRUE(b.In([&] { return managerB.connectionFailedPanel->ShowPanel(); }));
  EXPECT_EQ(b.In([&] { return managerB.connectionFailText->text(); }), "Player Left");
  EXPECT_EQ(b.In([&] { return managerB.connectionFailTitle->text(); }), "Opponent left");
  EXPECT_FALSE(OverlayFadingIn(b));
}
