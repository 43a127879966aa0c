#include <gtest/gtest.h>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/menu/player_streaks_ui.h"
#include "game/match/spine/game_manager.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/scenes/front_end_steps.h"

using namespace zorp;
using namespace zorp::testing;

// The smallest window the game supports still shows the whole main menu: the canvas scales
// with the screen, so every control keeps its place and stays inside the screen.
TEST(MainMenu, FitsAt800x450) {
  GameHarnessOptions options = ScreenOptions(1);
  options.screenWidth = 800;
  options.screenHeight = 450;
  GameHarness game(options);
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  MainMenuUI* menu = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] { return (menu = Find<MainMenuUI>(c)) && c.In([&] { return menu->IsShowingMenu(); }); }));
  game.StepSeconds(2.0);
  c.In([&] {
    for (orvan::OrvanUIButton* button : {menu->_quickPlayButton.Get(), menu->_createButton.Get(), menu->_lobbyButton.Get()}) {
      // A screen canvas lays its rectangles out in screen pixels.
      const auto corners = static_cast<engine::ui::RectTransform&>(button->transform()).GetWorldCorners();
      EXPECT_GE(corners[0].x, 0.0f);
      EXPECT_GE(corners[0].y, 0.0f);
      EXPECT_LE(corners[2].x, 800.0f);
      EXPECT_LE(corners[2].y, 450.0f);
      EXPECT_GE(corners[2].y - corners[0].y, 48.0f * 450.0f / 720.0f - 0.5f);  // 48 reference pixels, scaled
    }
  });
  Screenshot(game, c, "main_menu_800x450.png");
}

// The streaks follow a recorded game while the menu is open; the games service's buttons stay
// hidden without that service; the dressing room's shows, its scene being in the build.
TEST(MainMenu, StreaksFollowResultsAndAbsentServicesKeepTheirButtonsHidden) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  MainMenuUI* menu = OpenMainMenu(game, c);
  PlayerStreaksUI* streaks = Find<PlayerStreaksUI>(c);
  ASSERT_NE(streaks, nullptr);
  auto shown = [&] { return c.In([&] { return streaks->currentStreakText->text() + " " + streaks->highestStreakText->text(); }); };
  EXPECT_EQ(shown(), "0 0");
  c.In([] { GameManager::SubmitGameResult(true, false); });
  c.In([] { GameManager::SubmitGameResult(true, false); });
  EXPECT_EQ(shown(), "2 2");
  c.In([] { GameManager::SubmitGameResult(false, false); });
  EXPECT_EQ(shown(), "0 2");
  c.In([&] {
    EXPECT_FALSE(menu->_leaderboardButton->ShowUI());
    EXPECT_FALSE(menu->_achievementButton->ShowUI());
    EXPECT_TRUE(menu->_customiseButton->ShowUI());
    EXPECT_TRUE(menu->_quickPlayButton->ShowUI());
  });
}
