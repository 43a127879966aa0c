// Achievements the front end raises in the real game: a hat put on in the dressing room, and the
// community button on the main menu (a headless copy only logs the address it would open).
#include <gtest/gtest.h>

#include "game/match/spine/game_manager.h"
#include "game/meta/achievements/discord_button.h"
#include "game/meta/customisation/shop.h"
#include "game/meta/customisation/shop_ui_manager.h"
#include "platform/engine/data/json.h"
#include "tests/game/scenes/front_end_steps.h"

namespace zorp::testing {
namespace {

engine::json::Json Entry(GameClient& c, const std::string& achievementID) {
  const std::optional<std::string> text = c.ReadRecord("Achievements", "AchievementSave");
  engine::json::Json root;
  if (!text || !engine::json::Parse(*text, root)) return nullptr;
  for (const auto& entry : root["achievementProgresses"])
    if (entry["data"]["achievementID"] == achievementID) return entry["data"];
  return nullptr;
}

TEST(FrontEndAchievements, ACrownPutOnAndACommunityVisitCompleteTheirAchievements) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  ASSERT_NE(OpenMainMenu(game, c), nullptr);
  // The records are written by the achievements' start step, after the ad-mediation start.
  ASSERT_TRUE(RunUntil(game, [&] { return c.In([] { return GameManager::Ready(); }); }));
  game.StepSeconds(0.5);
  EXPECT_EQ(Entry(c, "106_crown")["completed"], false);

  c.In([] {
    customisation::ItemPtr cap, crown;
    ASSERT_TRUE(customisation::ShopSO::TryGetItem("1_cap", cap));
    ASSERT_TRUE(customisation::ShopSO::TryGetItem("1_crown", crown));
    customisation::ShopUIManager::assignItem->Invoke(cap);
  });
  game.Step();
  EXPECT_EQ(Entry(c, "106_any_hat")["completed"], true);
  EXPECT_EQ(Entry(c, "106_crown")["completed"], false) << "only the crown counts for this one";
  c.In([] {
    customisation::ItemPtr crown;
    customisation::ShopSO::TryGetItem("1_crown", crown);
    customisation::ShopUIManager::assignItem->Invoke(crown);
  });
  game.Step();
  EXPECT_EQ(Entry(c, "106_crown")["completed"], true);

  auto* community = Find<achievements::DiscordButton>(c);
  ASSERT_NE(community, nullptr);
  EXPECT_TRUE(c.In([&] { return community->bound(); }));
  Press(c, community);
  game.Step();
  EXPECT_EQ(Entry(c, "103_community")["miscProgress"]["miscTaskComplete"], true);
  EXPECT_EQ(Entry(c, "103_background")["completed"], false);
  EXPECT_TRUE(c.LogContains("Headless: not opening https://example.org/zorp/community"));
}

}  // namespace
}  // namespace zorp::testing
