// Every screen a player meets in a match, in each supported window shape: the main menu, the
// options step, a round with a splat and a power-up, and both results screens. Each is checked
// (labels fit their boxes, controls stay in the window and off the arena) and pictured.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/play/game_options_manager.h"
#include "game/match/play/crate_counter_ui.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_sauce.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/look/palette.h"
#include "game/match/session/network_session_manager.h"
#include "game/meta/widgets/focus_ring.h"
#include "game/scenes/ui_kit.h"
#include "platform/net/client/network_runner.h"
#include "tests/game/scenes/front_end_steps.h"
#include "tests/game/scenes/screen_checks.h"

namespace zorp::testing {
namespace {

constexpr int kDoubleLicks = 2;  // index in data/items/crate_items.json

struct WindowShape {
  int width, height;
  std::string Suffix() const { return "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"; }
};

engine::net::NetworkRunner* SessionRunner(GameClient& c) {
  return c.In([] { return NetworkSessionManager::Runner->Get(); });
}

bool InState(GameClient& c, GameState state) {
  return c.In([&] {
    GameplayManager* controller = GameplayManager::Instance->Get();
    return controller && controller->IsSpawned() && controller->State() == state;
  });
}

PlayerNetworkBehaviour* OwnPlayer(GameClient& c) {
  return c.In([&]() -> PlayerNetworkBehaviour* {
    for (PlayerNetworkBehaviour* p : c.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
      if (p->IsSpawned() && p->HasInputAuthority()) return p;
    return nullptr;
  });
}

class MatchScreens : public ::testing::TestWithParam<WindowShape> {
 protected:
  MatchScreens() : game(Options()), a(game.client(0)), b(game.client(1)) { AcceptedTermsBefore(game); }

  GameHarnessOptions Options() const {
    GameHarnessOptions options = ScreenOptions(2);
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    return options;
  }

  void Check(GameClient& c, const std::string& name, bool arenaShown) {
    ExpectScreenFits(c, name + GetParam().Suffix(), arenaShown);
    Screenshot(game, c, name + GetParam().Suffix());
  }

  GameHarness game;
  GameClient& a;
  GameClient& b;
};

TEST_P(MatchScreens, EveryScreenOfAMatchFitsTheWindowAndKeepsTheArenaClear) {
  MainMenuUI* menuA = OpenMainMenu(game, a);
  MainMenuUI* menuB = OpenMainMenu(game, b);
  ASSERT_TRUE(menuA && menuB);
  game.StepSeconds(1.5);
  Check(a, "main_menu", false);
  // The saved crate stock shows on the menu: a first start holds the default three.
  CrateCounterUI* crates = Find<CrateCounterUI>(a);
  ASSERT_NE(crates, nullptr);
  EXPECT_EQ(a.In([&] { return crates->textModifier->text->text(); }), "x3");
  // The check itself catches a label too small for its text.
  engine::GameObject* probe = a.In([&] {
    engine::GameObject* canvas = ui_kit::CanvasRoot("Probe", 99);
    ui_kit::Label(*ui_kit::Node("Narrow", &canvas->transform(), {0, 0}, {60, 30}), "Out Of Zorp!", 36,
                  palette::kTextOnPanel);
    canvas->SetActive(true);
    return canvas;
  });
  game.Step();
  EXPECT_NONFATAL_FAILURE(ExpectScreenFits(a, "probe", false), "wraps past its box");
  a.In([&] { engine::Object::Destroy(probe); });

  Press(a, menuA->_quickPlayButton.Get());
  game.StepSeconds(0.5);
  Press(b, menuB->_quickPlayButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return Find<GameOptionsManager>(a) && Find<GameOptionsManager>(b); }));
  game.StepSeconds(1.0);
  Check(a, "match_options", false);

  // a readies with Enter on the focused, visibly marked ready button; b by the pointer's click.
  GameOptionsUI* options = Find<GameOptionsUI>(a);
  ASSERT_NE(options, nullptr);
  FocusRing* ring = a.In([&] { return options->readyUpButton->gameObject().GetComponent<FocusRing>(); });
  EXPECT_TRUE(a.In([&] { return ring->Shown(); })) << "the ready button holds the focus";
  game.HoldKey(a, "enter", 2);
  game.Step(2);
  EXPECT_TRUE(a.In([&] { return OwnPlayer(a)->IsPlayerReady(); }));
  b.In([&] { Find<GameOptionsManager>(b)->ReadyUpClicked(); });
  ASSERT_TRUE(RunUntil(game, [&] { return InState(a, GameState::Game) && InState(b, GameState::Game); }));
  GameClient& master = SessionRunner(a)->IsMasterClient() ? a : b;
  game.StepSeconds(1.0);
  // a holds a power-up and is splatted by b.
  const engine::net::PlayerRef playerA = a.In([&] { return SessionRunner(a)->LocalPlayer(); });
  master.In([&] { master.world().FindFirstObjectByType<PowerUpManager>()->GivePowerUp(playerA, kDoubleLicks); });
  // b squirts with its key, the pointer resting over its Leave button: a key always acts.
  b.PointerAt(60, 30);
  game.HoldKey(b, "space", 3);
  game.StepSeconds(0.8);
  EXPECT_TRUE(a.In([&] { return Find<GameplayManager>(a)->ketchupOverlay->ShowPanel(); })) << "a wears b's ketchup";
  Check(a, "match_round", true);
  Check(b, "match_round_opponent", true);

  master.In([&] {
    for (PlayerNetworkBehaviour* p : master.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
      if (p->Object().InputAuthority() == playerA)
        for (int i = 0; i < 3; ++i) p->tongue()->AwardLick();
    GameplayManager* controller = GameplayManager::Instance->Get();
    controller->gameplayTimer = engine::net::TickTimer::CreateFromSeconds(*SessionRunner(master), 1.0f);
  });
  ASSERT_TRUE(RunUntil(game, [&] {
    GameplayManager* controller = Find<GameplayManager>(a);
    return controller && a.In([&] { return controller->gameTimerUI->text() == "Out Of Zorp!"; });
  }));
  ExpectScreenFits(a, "times_up" + GetParam().Suffix(), true);
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Win") && b.HasScene("Lose"); }, 30.0));
  game.StepSeconds(1.5);
  Check(a, "results_win", false);
  Check(b, "results_lose", false);
  // Escape goes back to the main menu from the results.
  game.HoldKey(b, "escape", 2);
  EXPECT_TRUE(RunUntil(game, [&] { return b.HasScene("MainMenu") && !b.HasScene("Lose"); }));
}

// A custom game's options step: the master's sliders with their captions and values.
TEST_P(MatchScreens, TheCustomOptionsStepFitsTheWindow) {
  CreateRoomUI* roomA = OpenCreateRoom(game, a);
  ASSERT_NE(roomA, nullptr);
  CreateRoom(a, roomA, "screens");
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Game"); }));
  CreateRoomUI* roomB = OpenCreateRoom(game, b);
  ASSERT_NE(roomB, nullptr);
  CreateRoom(b, roomB, "screens");
  ASSERT_TRUE(RunUntil(game, [&] {
    GameOptionsUI* options = Find<GameOptionsUI>(a);
    return options && a.In([&] { return options->IsShowingMenu() && options->roundDurationSlider->gameObject().activeInHierarchy(); });
  }));
  game.StepSeconds(1.0);
  Check(a, "match_options_custom", false);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchScreens,
                         ::testing::Values(WindowShape{1280, 720}, WindowShape{960, 540}, WindowShape{540, 960}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace zorp::testing
