// The ad keys, the games-service leaderboard id and the review achievement come from the data
// folder's config files; each one missing keeps its built-in value (or none) with one warning.
#include <gtest/gtest.h>

#include <fstream>

#include "game/meta/ads/ad_mediation_manager.h"
#include "game/meta/social/social_manager.h"
#include "game/meta/social/zorp_review_manager.h"
#include "platform/engine/test_driver.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace zorp {
namespace {

// The temporary stream closes at the end of its statement, so the text is on disk before a manager
// loads it. Creating the directory again is harmless, which lets a test write several files in a
// row.
void Write(const std::filesystem::path& data, const std::string& file, const std::string& text) {
  std::filesystem::create_directories(data / "config");
  std::ofstream(data / "config" / file) << text;
}

// Counts the warnings that contain the text anywhere, so a test can check one key without fixing
// the whole message. A warning that names the key twice still counts once.
size_t WarningsNaming(const engine::CaptureSink& log, const std::string& what) {
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  return static_cast<size_t>(std::count_if(warnings.begin(), warnings.end(),
                                           [&](const std::string& w) { return w.find(what) != std::string::npos; }));
}

TEST(ManagerConfig, KeysComeFromTheFilesAndAMissingOneWarnsOnce) {
  engine::TestDriver driver;
  engine::testing::TemporaryFolder folder;
  const auto data = folder.path();
  // Leaves out interstitialAdUnitId on purpose; the other three ad values are present and must
  // replace the built-in ones without a warning.
  Write(data, "ads.json", R"({"appKey": "abc123def", "childDirectedKey": "net_child", "startTimeoutSeconds": 4})");
  // Both this file and the review file are valid JSON without the wanted entry, so what is tested
  // is a missing key, not a missing or unreadable file.
  Write(data, "games_service.json", R"({"leaderboards": {}})");
  Write(data, "review.json", R"({"standIn": {}})");
  engine::CaptureSink log;
  auto* object = engine::GameObject::Create("Managers");
  auto* ads = object->AddComponent<AdMediationManager>();
  // Takes the folder that contains "config", not the config folder itself.
  ads->LoadConfig(data.string());
  EXPECT_EQ(ads->appKey, "abc123def");
  EXPECT_EQ(ads->childDirectedKey, "net_child");
  EXPECT_EQ(ads->interstitialAdUnitId, "kq2wzd5ye7mpxva4");  // missing: the built-in one
  EXPECT_FLOAT_EQ(ads->startTimeoutSeconds, 4.0f);
  EXPECT_EQ(WarningsNaming(log, "interstitialAdUnitId"), 1u);
  EXPECT_EQ(WarningsNaming(log, "appKey"), 0u);

  auto* social = object->AddComponent<SocialManager>();
  social->LoadConfig(data.string());
  EXPECT_TRUE(social->leaderboards.empty());
  // The map stays empty and the warning names the absent leaderboard, so no id is made up for it.
  EXPECT_EQ(WarningsNaming(log, "DoroDudevu"), 1u);

  auto* review = object->AddComponent<ZorpReviewManager>();
  review->LoadConfig(data.string());
  EXPECT_TRUE(review->achievementReviewConditionId.empty());
  EXPECT_EQ(WarningsNaming(log, "reviewAchievement"), 1u);
}

// Runs the same loaders on the data in the source tree, so removing or renaming a key there fails
// here. The two ids at the end must be changed together with those files.
TEST(ManagerConfig, TheGamesOwnFilesNameEveryKey) {
  engine::TestDriver driver;
  engine::CaptureSink log;
  const std::string data = std::string(ZORP_SOURCE_DIR) + "/data";
  auto* object = engine::GameObject::Create("Managers");
  object->AddComponent<AdMediationManager>()->LoadConfig(data);
  auto* social = object->AddComponent<SocialManager>();
  social->LoadConfig(data);
  auto* review = object->AddComponent<ZorpReviewManager>();
  review->LoadConfig(data);
  // The message after the check is evaluated only on failure, when the list has at least one
  // entry, so front() is not called on an empty list.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
  EXPECT_EQ(social->leaderboards.at(SocialManager::Leaderboards::DoroDudevu), "zorp_licks");
  EXPECT_EQ(review->achievementReviewConditionId, "101_win_3");
}

}  // namespace
}  // namespace zorp
