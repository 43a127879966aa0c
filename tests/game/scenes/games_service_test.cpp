// The games service and the review prompt in the running game: the sign-in roads with their log
// lines, names and main-menu buttons; achievement reports (also of one completed while signed
// out); the review prompt once for its achievement and its failure line.
#include <gtest/gtest.h>

#include "game/meta/social/social_manager.h"
#include "game/meta/social/username_display.h"
#include "game/meta/social/zorp_review_manager.h"
#include "platform/services/local_games_service.h"
#include "platform/engine/test_driver.h"
#include "platform/services/local_review_flow.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/scenes/front_end_steps.h"
#include "toolkit/foundation/achievements/achievement.h"
#include "toolkit/foundation/achievements/achievement_manager.h"
#include "toolkit/foundation/achievements/achievement_progress.h"

using namespace zorp;
using namespace zorp::testing;
using engine::services::StandInOutcome;

namespace {

// A dynamic_cast to a reference throws std::bad_cast when another kind of service is installed, so
// a wrong set-up stops the test at once. The callers run this inside In, to get the service of the
// client they mean.
engine::services::LocalGamesService& Service() {
  return dynamic_cast<engine::services::LocalGamesService&>(engine::services::GamesService());
}

// A games service of the game's configuration that has the player signed in from the start.
void SignedInBefore(GameClient& c) {
  // Puts a whole new service in place of the client's current one, so it has to run before the
  // game steps and before the test scripts any outcome.
  c.In([&] {
    auto config = engine::services::GamesServiceConfig::Load(std::string(ZORP_SOURCE_DIR) + "/data");
    config.standIn.signedIn = true;
    engine::services::SetGamesService(std::make_shared<engine::services::LocalGamesService>(config, c.folder()));
  });
}

// Ready, and the sign-in has had time to answer.
void StepUntilSignInAnswered(GameHarness& game) {
  // An ASSERT that fails here leaves only this helper: the calling test is marked as failed but
  // carries on with its next line.
  ASSERT_TRUE(game.StepUntilReady());
  game.StepSeconds(1.5);
}

engine::services::LocalReviewFlow& Review() {
  return dynamic_cast<engine::services::LocalReviewFlow&>(engine::services::ReviewFlow());
}

// An achievement the test completes by hand, as the achievement manager would.
class HandAchievement : public orvan::Achievement {
 public:
  // The same number as the prefix of ids such as 101_first_game.
  int achievementType() const override { return 101; }
};
class HandProgress : public orvan::AchievementProgress {
 public:
  // Does nothing, so completed keeps whatever value the test gave it.
  void CheckComplete() override {}
  int RetrieveProgress(int) override { return 0; }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override { return nullptr; }
};

std::shared_ptr<HandProgress> Completed(const std::string& id, bool onGamesService) {
  auto achievement = std::make_shared<HandAchievement>();
  // Drops a prefix of four characters: "101_first_game" becomes "first_game". The full id is kept
  // for the games service and for the progress record. An id shorter than four characters would
  // throw std::out_of_range.
  achievement->id = id.substr(4);
  achievement->isGooglePlayAchievement = onGamesService;
  achievement->googlePlayAchievementID = id;
  auto progress = std::make_shared<HandProgress>();
  progress->achievement = achievement;
  progress->achievementID = id;
  progress->completed = true;
  return progress;
}

// Raises the completion event directly, so the test depends on the event's subscribers and not on
// any stored record. The progress is passed by reference, and the tests hold its shared_ptr in a
// local while the game steps on.
void Complete(GameClient& c, orvan::AchievementProgress& progress) {
  c.In([&] { orvan::AchievementManager::onAchievementComplete().Invoke(progress); });
}

// An empty reference counts as not shown, the same as a hidden button.
bool Shown(GameClient& c, const engine::Ref<orvan::OrvanUIButton>& button) {
  return c.In([&] { return button && button->ShowUI(); });
}

SocialManager& Social(GameClient& c) {
  return *c.In([] { return SocialManager::Instance->Get(); });
}

// An entry counts when it begins with the prefix, whatever text follows, so "report progress"
// covers reports of any achievement.
int JournalCount(const std::vector<std::string>& journal, std::string_view prefix) {
  return static_cast<int>(
      std::count_if(journal.begin(), journal.end(), [&](const std::string& e) { return e.starts_with(prefix); }));
}

}  // namespace

TEST(GamesService, SignInRoadsSetTheNameTheButtonsAndTheLog) {
  struct Case {
    const char* what;
    bool signedInBefore;
    StandInOutcome signIn;
    bool authenticated;
    // Null when no line is expected, as for the player who cancels; the check is then skipped.
    const char* log;
  };
  const Case cases[] = {
      {"already signed in", true, StandInOutcome::Succeed, true, "Already Signed in"},
      {"signs in", false, StandInOutcome::Succeed, true, "Sign In Success"},
      {"cancels", false, StandInOutcome::Fail, false, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new game for each case, because the checks below count journal entries and look for absent
    // log lines, which an earlier case would upset.
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    AcceptedTermsBefore(game);
    if (k.signedInBefore) SignedInBefore(c);
    // Has to follow SignedInBefore: an outcome scripted earlier would stay with the service that
    // call replaces.
    c.In([&] { Service().script().signIn.outcome = k.signIn; });
    MainMenuUI* menu = OpenMainMenu(game, c);
    ASSERT_NE(menu, nullptr);
    StepUntilSignInAnswered(game);
    EXPECT_EQ(Social(c).authenticated, k.authenticated);
    EXPECT_EQ(Social(c).displayName, k.authenticated ? "Local player (stand-in)" : "You");
    if (k.log) {
      EXPECT_TRUE(c.LogContains(k.log));
    }
    // The other road's line must be absent: "Sign In Success" for the player signed in before,
    // "Already Signed in" for the other two cases.
    EXPECT_FALSE(c.LogContains(k.signedInBefore ? "Sign In Success" : "Already Signed in"));
    const auto journal = c.In([] { return Service().journal().entries(); });
    // A player who is already signed in must cause no sign-in call, hence 0. A cancelled sign-in
    // was still asked for, so it counts as 1.
    EXPECT_EQ(JournalCount(journal, "sign in"), k.signedInBefore ? 0 : 1);
    EXPECT_EQ(Shown(c, menu->_leaderboardButton), k.authenticated);
    EXPECT_EQ(Shown(c, menu->_achievementButton), k.authenticated);

    // Signed out, nothing is reported, but the lick observers still hear the score.
    auto completed = Completed("101_first_game", true);
    Complete(c, *completed);
    c.In([] { SocialManager::Instance->Get()->SetLeaderboardScore(SocialManager::Leaderboards::DoroDudevu, 4); });
    game.StepSeconds(1.0);
    // The journal above is a copy taken before the reports, so the entries have to be read again.
    const auto after = c.In([] { return Service().journal().entries(); });
    EXPECT_EQ(JournalCount(after, "report progress"), k.authenticated ? 1 : 0);
    // The DoroDudevu board goes by the id zorp_licks in the service, so a score of 4 is journalled
    // as "report score 4 to zorp_licks".
    EXPECT_EQ(JournalCount(after, "report score 4 to zorp_licks"), k.authenticated ? 1 : 0);
    if (k.authenticated) {
      EXPECT_TRUE(c.LogContains("Achievement Logged: 101_first_game"));
      EXPECT_TRUE(c.LogContains("Achievement Logged success: True"));
      // The buttons open the service's own screens.
      Press(c, menu->_achievementButton.Get());
      game.Step();
      EXPECT_EQ(JournalCount(c.In([] { return Service().journal().entries(); }), "show achievements"), 1);
    }
  }
}

TEST(GamesService, AnAchievementOffTheServiceOrRefusedIsLoggedAsSuch) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  SignedInBefore(c);
  StepUntilSignInAnswered(game);
  // Not flagged for the games service, so no report may even be tried, and its log line must be
  // absent.
  auto local = Completed("101_local_only", false);
  Complete(c, *local);
  auto unknown = Completed("999_unknown", true);  // not in the service's list: refused
  Complete(c, *unknown);
  game.StepSeconds(1.0);
  EXPECT_FALSE(c.LogContains("Achievement Logged: 101_local_only"));
  EXPECT_TRUE(c.LogContains("Achievement Logged: 999_unknown"));
  // A refused report is logged as an attempt like any other; only this second line, ending in
  // False, tells the refusal.
  EXPECT_TRUE(c.LogContains("Achievement Logged success: False"));
}

TEST(GamesService, ScoreReportsThatFailLogAWarning) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  // Only the reports are made to fail. The sign-in still has to succeed, as a signed-out player's
  // score is not sent and could raise no warning.
  c.In([] { Service().script().reports.outcome = StandInOutcome::Fail; });
  StepUntilSignInAnswered(game);
  c.In([] { SocialManager::Instance->Get()->SetLeaderboardScore(SocialManager::Leaderboards::DoroDudevu, 3); });
  game.StepSeconds(1.0);
  const auto warnings = c.logs().Texts(engine::LogLevel::Warning);
  // Searches the warnings alone and compares whole lines, so the same text logged at another level
  // would not pass.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Leaderboard score report failed: zorp_licks"), warnings.end());
}

TEST(GamesService, TheReviewAchievementStartsTheFlowOnceAndAFailureIsLogged) {
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "request fails" : "request succeeds");
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    AcceptedTermsBefore(game);
    if (failing) c.In([] { Review().script().request.outcome = StandInOutcome::Fail; });
    ASSERT_TRUE(game.StepUntilReady());
    // A different achievement goes first, to show that completing just any one leaves the count of
    // reviews at 0.
    auto other = Completed("101_first_game", true);
    Complete(c, *other);
    game.StepSeconds(1.0);
    ZorpReviewManager* reviews = Find<ZorpReviewManager>(c);
    ASSERT_NE(reviews, nullptr);
    EXPECT_EQ(c.In([&] { return reviews->reviewsStarted(); }), 0);
    auto review = Completed("101_win_3", true);
    Complete(c, *review);
    game.StepSeconds(3.0);
    // A request that fails still counts as a started review, so 1 is right in both passes.
    EXPECT_EQ(c.In([&] { return reviews->reviewsStarted(); }), 1);
    // Compares with failing, so the successful pass also proves that no error line was logged.
    EXPECT_EQ(c.LogContains("Error requesting review flow: ServiceUnavailable"), failing);
  }
}

TEST(NameLabels, ShowPlainTextWithoutControlCharacters) {
  struct Case {
    const char* given;
    const char* shown;
  };
  // In the third case tab, line feed and DEL vanish and leave no space behind. In the last,
  // \xc2\x85 is one control character in UTF-8 and \xc3\xab one letter, so the filter has to judge
  // whole characters: dropping high bytes one by one would break the letter.
  const Case cases[] = {
      {"Alpha", "Alpha"},
      {"<color=red>Boss</color>", "<color=red>Boss</color>"},
      {"Tab\there\nnew\x7f" "line", "Tabherenewline"},
      {"Zo\xc2\x85\xc3\xabrp", "Zo\xc3\xabrp"},  // a C1 control goes; the accented letter stays
  };
  // Comes first because the objects below are created in the current world, which the driver
  // provides.
  engine::TestDriver driver;
  auto* label = engine::GameObject::Create<engine::ui::RectTransform>("Name")->AddComponent<engine::ui::Text>();
  auto* display = label->gameObject().AddComponent<BasicUsernameDisplay>();
  display->usernameText = engine::Ref<engine::ui::Text>(label);
  for (const Case& k : cases) {
    display->SetUserName(k.given);
    EXPECT_EQ(label->text(), k.shown) << k.given;
    // The text alone cannot tell whether tags are drawn as written or obeyed as markup, so the
    // flag is checked as well.
    EXPECT_FALSE(label->richText);
  }
}

namespace {

// An achievement manager holding records the test writes, without loading anything.
class HeldAchievements : public orvan::AchievementManager {
 public:
  // With these three emptied, the manager adds no observers and fills in no records, so its
  // dictionary holds what the test puts there.
  void AddObservers() override {}
  void RemoveObservers() override {}
  void AddMissingAchievements() override {}
};

}  // namespace

TEST(GamesService, AchievementsCompletedWhileSignedOutAreReportedOnceAfterTheSignIn) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  // Done before the first step, so the records are already in place when the sign-in answers. No
  // completion event is raised in this test, so a report can only come from these stored records.
  c.In([] {
    auto* held = engine::GameObject::Create("HeldAchievements")->AddComponent<HeldAchievements>();
    held->AwakeInit();
    held->achievementsProgressDictionary["101_first_game"] = Completed("101_first_game", true);
    auto open = Completed("101_win_3", true);
    // An unfinished record beside the finished one, to prove that the pass after the sign-in picks
    // out completed achievements only.
    open->completed = false;
    held->achievementsProgressDictionary["101_win_3"] = open;
  });
  StepUntilSignInAnswered(game);
  game.StepSeconds(1.0);
  const auto info = c.logs().Texts(engine::LogLevel::Info);
  // Counts whole lines instead of asking whether one exists, since a second report of the same
  // achievement would otherwise go unnoticed.
  EXPECT_EQ(std::count(info.begin(), info.end(), "Achievement Logged: 101_first_game"), 1);
  EXPECT_EQ(std::count(info.begin(), info.end(), "Achievement Logged: 101_win_3"), 0);
}
