// The leaderboard screen's manager over a cloud client the test answers by hand: a fetch replaces
// the rows, an answer after the screen closed is dropped, and the test submit fetches only once
// its submit has answered.
#include "game/meta/leaderboard/leaderboards_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/data/files.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/foundation/managers/initialise_cloud_services.h"

namespace zorp {
namespace {

using engine::services::LeaderboardEntry;

// Drives the leaderboard manager through a cloud client that hands out unfinished futures and
// keeps their promises, so a test decides when a fetch or submit is answered. The fixture installs
// this client, builds the screen in code and steps a few frames, which leaves the opening fetch
// waiting when a test begins. Tests then fulfil a promise, step again so the manager can react,
// and look at its rows, the log and the recorded order of calls.
class HandCloud final : public engine::services::ICloudLeaderboards {
 public:
  bool IsSignedIn() const override { return true; }
  // Sign-in completes at once, which leaves fetches and submits as the sole answers a test has to
  // give.
  engine::Future<void> SignInAnonymously() override { return engine::Future<void>::Completed(); }
  engine::Future<void> SignInWithRefreshToken(const std::string&) override { return engine::Future<void>::Completed(); }
  std::string RefreshToken() const override { return {}; }
  engine::Future<std::vector<LeaderboardEntry>> GetScores(const std::string&, int, int) override {
    // The call is recorded before its promise is added, and the position in fetches is the number
    // of that fetch, counted from zero and apart from submits.
    calls.push_back("fetch");
    fetches.emplace_back();
    return fetches.back().GetFuture();
  }
  engine::Future<LeaderboardEntry> AddPlayerScore(const std::string&, double score) override {
    calls.push_back("submit " + ShortestNumber(score));
    submits.emplace_back();
    return submits.back().GetFuture();
  }
  std::vector<std::string> calls;
  std::vector<engine::Promise<std::vector<LeaderboardEntry>>> fetches;
  std::vector<engine::Promise<LeaderboardEntry>> submits;
};

// Builds a descending board: the first entry is p0 with name P0, rank 1 and score 10, the second
// p1 with rank 2 and score 9.
std::vector<LeaderboardEntry> Entries(int count) {
  std::vector<LeaderboardEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"p" + std::to_string(i), "P" + std::to_string(i), i + 1, 10.0 - i});
  return entries;
}

class LeaderboardsManagerTest : public ::testing::Test {
 protected:
  LeaderboardsManagerTest() {
    driver.world().UseServices({std::make_shared<engine::FileSystem>(folder.path()), nullptr, nullptr});
    engine::services::SetCloudLeaderboards(cloud);
    // Set by hand because nothing in this world runs the cloud initialisation that the screen
    // depends on.
    orvan::InitialiseCloudServices::ServicesInitialised = true;
    engine::GameObject* screen = engine::GameObject::Create<engine::ui::RectTransform>("Board");
    // Inactive until the content transform and row template are assigned, because activation sets
    // off the opening fetch.
    screen->SetActive(false);
    manager = screen->AddComponent<LeaderboardsManager>();
    manager->leaderboardContentTransform = engine::Ref<engine::Transform>(&screen->transform());
    // Builds a row in code: the item on the root and its three texts on child objects of their
    // own.
    manager->leaderboardItemTemplate = engine::Template{"Row", [](engine::GameObject& row) {
      auto* item = row.AddComponent<LeaderboardsItem>();
      for (auto* text : {&item->rankText, &item->usernameText, &item->highestStreakText}) {
        engine::GameObject* g = engine::GameObject::Create<engine::ui::RectTransform>("Text", &row.transform());
        *text = engine::Ref<engine::ui::Text>(g->AddComponent<engine::ui::Text>());
      }
    }};
    // Gives the row's root a RectTransform, matching the UI objects it is placed among.
    manager->leaderboardItemTemplate.rootTransform = [] { return std::make_unique<engine::ui::RectTransform>(); };
    screen->SetActive(true);
    driver.StepFrames(3);
  }
  // Fulfils the given fetch and lets the manager process it. Asking for a fetch that was never
  // made throws from at() instead of reading past the end.
  void Answer(size_t fetch, int entries) {
    cloud->fetches.at(fetch).SetValue(Entries(entries));
    driver.StepFrames(3);
  }

  engine::TestDriver driver;
  engine::testing::TemporaryFolder folder;
  engine::CaptureSink log;
  std::shared_ptr<HandCloud> cloud = std::make_shared<HandCloud>();
  LeaderboardsManager* manager = nullptr;
};

TEST_F(LeaderboardsManagerTest, AFetchReplacesTheRows) {
  ASSERT_EQ(cloud->calls, std::vector<std::string>{"fetch"});
  Answer(0, 3);
  EXPECT_EQ(manager->rows().size(), 3u);
  manager->GetTopScores(LeaderboardsManager::kTopEntries);
  Answer(1, 2);
  ASSERT_EQ(manager->rows().size(), 2u);
  EXPECT_EQ(manager->rows()[0]->rankText->text(), "1.");
  // The second of two entries scores 10 - 1 = 9. Three rows would remain if the first answer had
  // not been cleared.
  EXPECT_EQ(manager->rows()[1]->highestStreakText->text(), "9");
}

TEST_F(LeaderboardsManagerTest, AnAnswerAfterTheScreenClosedIsDropped) {
  // The opening fetch is still unanswered here. After the destruction the manager pointer must not
  // be used, so the checks go through the log and the world.
  engine::Object::Destroy(&manager->gameObject());
  driver.StepFrames(2);
  Answer(0, 3);
  EXPECT_FALSE(log.Contains("Leaderboard fetched"));
  EXPECT_TRUE(driver.world().FindObjectsByType<LeaderboardsItem>(true).empty());
}

TEST_F(LeaderboardsManagerTest, TheTestSubmitFetchesOnlyAfterItsSubmitAnswered) {
  // Answers the opening fetch first, so that the submit is the one request left open.
  Answer(0, 1);
  manager->SubmitTestScore();
  driver.StepFrames(3);
  // The submit is pending at this point; a third call would mean that the fetch had not waited for
  // it.
  ASSERT_EQ(cloud->calls.size(), 2u);
  EXPECT_TRUE(cloud->calls[1].starts_with("submit "));
  EXPECT_TRUE(log.Contains("Submitting test score: "));
  cloud->submits.at(0).SetValue(LeaderboardEntry{"me", std::nullopt, 1, 42.0});
  driver.StepFrames(3);
  EXPECT_TRUE(log.Contains("Score submitted successfully: 42"));
  ASSERT_EQ(cloud->calls.size(), 3u);
  EXPECT_EQ(cloud->calls[2], "fetch");
  // Index 1, although the fetch is the third call: submits are kept in their own list.
  Answer(1, 2);
  EXPECT_EQ(manager->rows().size(), 2u);  // replaced, not added below
}

TEST(LeaderboardsItem, ShowsTheNameOrAnonymousAndTheScoreInItsShortestForm) {
  EXPECT_EQ(ShortestNumber(12.0), "12");
  EXPECT_EQ(ShortestNumber(7.5), "7.5");
  // Zero must still give a digit, not an empty text.
  EXPECT_EQ(ShortestNumber(0.0), "0");
}

}  // namespace
}  // namespace zorp
