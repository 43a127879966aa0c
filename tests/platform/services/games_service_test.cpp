// The games-service stand-in: sign-in answers, reports with their callbacks, its kept record and
// its built-in screens.
#include "platform/services/local_games_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/data/files.h"
#include "platform/engine/test_driver.h"
#include "platform/services/stand_in_stage.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace engine::services {
namespace {

// Runs a LocalGamesService through sign-in, reports, its saved record and its screens, with
// answers that arrive only as the TestDriver steps frames. A test fills in a GamesServiceConfig,
// builds the service over the fixture's folder, calls Activate and then Authenticate, steps past
// the scripted delay and compares what the callbacks stored. Services made within one test share
// that folder, which is how a later one reads what an earlier one recorded. The last test loads
// the shipped configuration instead.
GamesServiceConfig Config() {
  GamesServiceConfig c;
  c.leaderboards = {{"DoroDudevu", "zorp_licks"}};
  c.achievements = {"ach_first_win", "ach_ten_licks"};
  return c;
}

// googletest builds a new fixture for each test, so records never pass between tests, though they
// do pass between the services that one test makes.
class GamesServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<LocalGamesService> Make(GamesServiceConfig c = Config()) {
    return std::make_unique<LocalGamesService>(std::move(c), folder_.path());
  }
  // The ASSERT needs a void function and returns only from this helper, so after a failed sign-in
  // the calling test still carries on.
  void SignIn(LocalGamesService& g) {
    g.Activate();
    g.Authenticate(nullptr);
    driver_.StepFrames(60);
    ASSERT_TRUE(g.IsAuthenticated());
  }

  testing::TemporaryFolder folder_;
  TestDriver driver_;
};

TEST_F(GamesServiceTest, SignInAnswersWithTheScriptedStatus) {
  struct Case {
    const char* what;
    bool activate;
    bool alreadySignedIn;
    StandInOutcome outcome;
    // Matters only when the outcome is Fail. The Succeed and Silent rows hold Canceled as a
    // filler, so the InternalError expected for the service that was never activated can't come
    // from the script.
    SignInStatus failure;
    // Empty means the callback must not run at all within the stepped frames.
    std::optional<SignInStatus> answer;
  };
  const std::vector<Case> cases = {
      {"success", true, false, StandInOutcome::Succeed, SignInStatus::Canceled, SignInStatus::Success},
      {"internal error", true, false, StandInOutcome::Fail, SignInStatus::InternalError, SignInStatus::InternalError},
      {"canceled", true, false, StandInOutcome::Fail, SignInStatus::Canceled, SignInStatus::Canceled},
      {"no answer", true, false, StandInOutcome::Silent, SignInStatus::Canceled, std::nullopt},
      {"never activated", false, false, StandInOutcome::Succeed, SignInStatus::Canceled, SignInStatus::InternalError},
      {"already signed in", true, true, StandInOutcome::Fail, SignInStatus::Canceled, SignInStatus::Success},
  };
  for (const Case& c : cases) {
    GamesServiceConfig config = Config();
    config.standIn.signedIn = c.alreadySignedIn;
    config.standIn.signIn = {c.outcome, 0.5};
    config.standIn.signInFailure = c.failure;
    auto g = Make(config);
    if (c.activate) g->Activate();
    // An existing session shows only once Activate has run, and then without a call to
    // Authenticate.
    EXPECT_EQ(g->IsAuthenticated(), c.activate && c.alreadySignedIn) << c.what;
    std::optional<SignInStatus> answer;
    g->Authenticate([&](SignInStatus s) { answer = s; });
    // One frame is shorter than the 0.5 s delay and the sixty below outlast it, so this catches an
    // answer given straight from the call, even for the rows that don't use the script.
    driver_.Step();
    EXPECT_FALSE(answer) << c.what << ": not before the delay";
    driver_.StepFrames(60);
    EXPECT_EQ(answer, c.answer) << c.what;
    // An empty optional compares unequal to Success, so the silent row expects to stay signed out
    // with an empty name.
    const bool signedIn = answer == SignInStatus::Success;
    EXPECT_EQ(g->IsAuthenticated(), signedIn) << c.what;
    EXPECT_EQ(g->DisplayName(), signedIn ? "Local player (stand-in)" : "") << c.what;
  }
  // Pins the numeric values, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(SignInStatus::InternalError), 1);
  EXPECT_EQ(static_cast<int>(SignInStatus::Canceled), 2);
}

TEST_F(GamesServiceTest, ReportsAnswerFalseForUnknownIdsBadPercentagesAndFailures) {
  struct Case {
    const char* what;
    std::string id;
    // Accepted from 0 to 100. NaN needs its own row because it compares false with both bounds, so
    // a test for below 0 or above 100 would let it through.
    double percent;
    StandInOutcome outcome;
    std::optional<bool> answer;
  };
  const std::vector<Case> cases = {
      {"known", "ach_first_win", 100.0, StandInOutcome::Succeed, true},
      {"partial", "ach_ten_licks", 40.0, StandInOutcome::Succeed, true},
      {"unknown id", "ach_made_up", 100.0, StandInOutcome::Succeed, false},
      {"nan", "ach_first_win", std::nan(""), StandInOutcome::Succeed, false},
      {"over 100", "ach_first_win", 100.5, StandInOutcome::Succeed, false},
      {"negative", "ach_first_win", -1.0, StandInOutcome::Succeed, false},
      {"infinite", "ach_first_win", INFINITY, StandInOutcome::Succeed, false},
      {"scripted failure", "ach_first_win", 100.0, StandInOutcome::Fail, false},
      {"no answer", "ach_first_win", 100.0, StandInOutcome::Silent, std::nullopt},
  };
  for (const Case& c : cases) {
    GamesServiceConfig config = Config();
    config.standIn.reports = {c.outcome, 0.2};
    auto g = Make(config);
    SignIn(*g);
    std::optional<bool> answer;
    g->ReportProgress(c.id, c.percent, [&](bool ok) { answer = ok; });
    // Tests that the optional is empty, not that the answer is false: no report may be answered
    // inside the call.
    EXPECT_FALSE(answer) << c.what;
    driver_.StepFrames(30);
    EXPECT_EQ(answer, c.answer) << c.what;
  }

  auto g = Make();
  g->Activate();
  std::optional<bool> signedOut;
  // The board is a known one, so the missing sign-in is the only reason left to refuse. An empty
  // optional is not equal to false, so the check below also proves that the callback ran.
  g->ReportScore(12, "zorp_licks", [&](bool ok) { signedOut = ok; });
  driver_.StepFrames(30);
  EXPECT_EQ(signedOut, false) << "nothing is taken before a sign-in";

  SignIn(*g);
  // Filled in callback order, so the comparison also checks that answers come in the order of the
  // reports. The 5 is answered true although it doesn't replace the 12.
  std::vector<bool> scores;
  for (const auto& [score, board] : std::vector<std::pair<int64_t, std::string>>{{12, "zorp_licks"}, {5, "zorp_licks"}, {9, "nope"}})
    g->ReportScore(score, board, [&](bool ok) { scores.push_back(ok); });
  driver_.StepFrames(30);
  EXPECT_EQ(scores, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(g->bestScores().at("zorp_licks"), 12) << "the best score is kept";
}

TEST_F(GamesServiceTest, TheRecordIsKeptInTheDataFolderAndListedByTheBuiltInScreens) {
  {
    // The inner scope destroys this service before the next is made, so the 40% and the 33 can
    // reach the second one only through the folder.
    auto g = Make();
    SignIn(*g);
    g->ReportProgress("ach_ten_licks", 40, nullptr);
    g->ReportScore(33, "zorp_licks", nullptr);
    driver_.StepFrames(30);
  }
  EXPECT_TRUE(FileSystem::Exists(folder_.path() / LocalGamesService::kRecordFile));
  auto g = Make();
  EXPECT_EQ(g->achievementProgress().at("ach_ten_licks"), 40.0) << "read back by the next run";
  g->ShowLeaderboardUI();
  StandInStage& stage = StandInStage::Current();
  ASSERT_TRUE(stage.IsShowingScreen());
  EXPECT_EQ(stage.screen().title, "Leaderboards (games service stand-in)");
  EXPECT_EQ(stage.screen().lines.front(), "zorp_licks: best 33");
  // The leaderboard screen is still up, so this request is refused with a journal entry and the
  // stage keeps its screen. The 200 frames below give that screen time to go.
  g->ShowAchievementsUI();
  EXPECT_EQ(g->journal().entries().back(), "achievements not shown: another stand-in screen is showing");
  driver_.StepFrames(200);
  g->ShowAchievementsUI();
  EXPECT_EQ(stage.screen().title, "Achievements (games service stand-in)");
  EXPECT_EQ(stage.screen().lines, (std::vector<std::string>{"ach_first_win: 0%", "ach_ten_licks: 40%",
                                                            "Kept locally; no store service is present."}));

  // JSON cut off inside the array. The next service must start with no progress instead of failing
  // or keeping part of it.
  FileSystem::WriteAllText(folder_.path() / LocalGamesService::kRecordFile, "{\"achievements\": [1, 2");
  EXPECT_TRUE(Make()->achievementProgress().empty()) << "a broken record starts empty";
}

// Reads the real data folder, so an edit to the shipped mapping or sign-in failure shows up here.
TEST(GamesServiceConfig, ShippedFileMapsTheLeaderboard) {
  const GamesServiceConfig shipped = GamesServiceConfig::Load(ZORP_SOURCE_DIR "/data");
  EXPECT_EQ(shipped.leaderboards.at("DoroDudevu"), "zorp_licks");
  EXPECT_EQ(shipped.standIn.signInFailure, SignInStatus::Canceled);
}

}  // namespace
}  // namespace engine::services
