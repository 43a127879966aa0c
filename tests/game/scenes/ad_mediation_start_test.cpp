// The ad-mediation start in the running game: nothing reaches the SDK before the terms are
// accepted, the user id is made once and kept, consent and metadata go in their order for a
// child and for an adult, and the window's minimise and restore reach the SDK.
#include <gtest/gtest.h>

#include <regex>

#include "game/match/spine/game_manager.h"
#include "game/meta/ads/ad_mediation_manager.h"
#include "platform/services/local_ad_mediation.h"
#include "toolkit/foundation/ads/orvan_ads.h"
#include "tests/game/scenes/front_end_steps.h"

using namespace zorp;
using namespace zorp::testing;

namespace {

std::vector<std::string> Journal(GameClient& c) {
  return c.In([] {
    auto& ads = dynamic_cast<engine::services::LocalAdMediation&>(engine::services::AdMediation());
    return ads.journal().entries();
  });
}

// The journal from the consent call up to the initialisation, without the availability checks.
std::vector<std::string> StartCalls(GameClient& c) {
  // Keeps the journal's order, since the order of the calls is what the caller compares.
  std::vector<std::string> calls;
  for (const std::string& entry : Journal(c)) {
    if (entry.starts_with("set ") || entry.starts_with("validate") || entry.starts_with("plugin")) calls.push_back(entry);
    // The user id differs from run to run, so the entry is cut before " userId" and only the app
    // key part is left to compare.
    if (entry.starts_with("initialise ")) calls.push_back(entry.substr(0, entry.find(" userId")));
  }
  return calls;
}

bool Ready(GameClient& c) {
  return c.In([] { return GameManager::Ready(); });
}

}  // namespace

TEST(AdMediationStart, WaitsForTheTermsThenMakesOneUserIdThatTheNextRunKeeps) {
  std::string userId;
  {
    // The first game lives in its own scope and is gone before the second starts; only the user id
    // string is carried over.
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    game.StepSeconds(3.0);  // the privacy gate asks; the start step waits
    EXPECT_FALSE(Ready(c));
    EXPECT_TRUE(Journal(c).empty());
    EXPECT_FALSE(c.preferences().HasKey(AdMediationManager::kUserIdKey));

    // Both answers are written before the game steps again, so the start sees the acceptance and
    // the child flag together.
    c.preferences().SetInt("is_child", 0);
    c.preferences().SetInt("accepted_terms", 1);
    ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
    // Reads the preferences from the client's folder instead of its live object, which shows that
    // the id has been written to disk by the time the game is ready.
    engine::Preferences file(c.folder() / engine::Preferences::kFileName);
    userId = file.GetString(AdMediationManager::kUserIdKey);
    // Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12 digits, with nothing before or after.
    EXPECT_TRUE(std::regex_match(userId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << userId;
    const auto journal = Journal(c);
    // The id handed to the SDK must be the saved one, so the whole journal line is compared.
    EXPECT_NE(std::find(journal.begin(), journal.end(),
                        "initialise appKey=7e41b09cf userId=" + userId + " formats=RewardedVideo"),
              journal.end());
  }
  {
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    AcceptedTermsBefore(game);
    // Puts the first run's id into this game's preferences before it starts; a start that made a
    // new id would overwrite it and fail the next check.
    c.preferences().SetString(AdMediationManager::kUserIdKey, userId);
    ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
    EXPECT_EQ(c.preferences().GetString(AdMediationManager::kUserIdKey), userId);
    const auto journal = Journal(c);
    EXPECT_NE(std::find(journal.begin(), journal.end(),
                        "initialise appKey=7e41b09cf userId=" + userId + " formats=RewardedVideo"),
              journal.end());
  }
}

TEST(AdMediationStart, ConsentAndMetadataForAChildAndForAnAdult) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    int isChild;
    int consent;
    V calls;
  };
  // The lists are compared whole, so a missing, extra or swapped call fails. The child has
  // consent_given 1 and still gets "set consent false": the child flag outranks the stored
  // consent. Only the child gets the device id opt-out, while do_not_sell is true in all three
  // cases.
  const Case cases[] = {
      {"child", 1, 1,
       V{"set consent false", "set metadata is_deviceid_optout = true", "set metadata is_child_directed = true",
         "set metadata local_network_child_directed = true", "set metadata do_not_sell = true",
         "validate integration: a local stand-in, nothing to validate", "plugin version", "initialise appKey=7e41b09cf"}},
      {"adult who consented", 0, 1,
       V{"set consent true", "set metadata is_child_directed = false", "set metadata local_network_child_directed = false",
         "set metadata do_not_sell = true", "validate integration: a local stand-in, nothing to validate", "plugin version",
         "initialise appKey=7e41b09cf"}},
      {"adult who did not consent", 0, 0,
       V{"set consent false", "set metadata is_child_directed = false", "set metadata local_network_child_directed = false",
         "set metadata do_not_sell = true", "validate integration: a local stand-in, nothing to validate", "plugin version",
         "initialise appKey=7e41b09cf"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case needs a fresh game, because the consent calls are made once during its start.
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    c.preferences().SetInt("accepted_terms", 1);
    c.preferences().SetInt("is_child", k.isChild);
    c.preferences().SetInt("consent_given", k.consent);
    ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
    EXPECT_EQ(StartCalls(c), k.calls);
  }
}

TEST(AdMediationStart, MinimisingAndRestoringReachTheSdk) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
  c.In([&] { c.world().SetApplicationPaused(true); });
  // A frame between pausing and resuming keeps the two changes apart, so both can be seen.
  game.Step();
  c.In([&] { c.world().SetApplicationPaused(false); });
  game.Step();
  const auto lines = c.logs().Texts(engine::LogLevel::Info);
  const auto paused = std::find(lines.begin(), lines.end(), "Pausing1: True");
  // The next search starts from this position, so the test must stop here if the entry was not
  // found.
  ASSERT_NE(paused, lines.end());
  // Searching on from the pause proves the order: a "False" logged before it would not count.
  EXPECT_NE(std::find(paused, lines.end(), "Pausing1: False"), lines.end());
  const auto journal = Journal(c);
  const auto sdkPaused = std::find(journal.begin(), journal.end(), "application paused true");
  ASSERT_NE(sdkPaused, journal.end());
  EXPECT_NE(std::find(sdkPaused, journal.end(), "application paused false"), journal.end());
}

namespace {

engine::services::LocalAdMediation& Ads() {
  return dynamic_cast<engine::services::LocalAdMediation&>(engine::services::AdMediation());
}

bool Hooked(GameClient& c) {
  return c.In([] { return orvan::OrvanAds::IsHooked(); });
}

// Deletes the save and restarts the root, then accepts the terms again (deleting clears them).
void DeleteSaveAndRestart(GameHarness& game, GameClient& c) {
  c.In([] { GameManager::DeleteSaveAndRestart(); });
  // Waits for the old root to stop being ready first; otherwise the wait at the end would be met
  // at once by the state from before the restart.
  ASSERT_TRUE(RunUntil(game, [&] { return !Ready(c); }));
  game.StepSeconds(1.0);
  // Written only after the restart is under way, since values set earlier would go with the
  // deleted save. The new start waits for them just as a first run does.
  c.preferences().SetInt("accepted_terms", 1);
  c.preferences().SetInt("is_child", 0);
  ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
}

std::vector<std::string> WatchRewarded(GameHarness& game, GameClient& c) {
  // The callbacks hold the trace by shared ownership, so one that arrives after this function has
  // returned still writes to living memory.
  auto trace = std::make_shared<std::vector<std::string>>();
  c.In([&] {
    orvan::OrvanAds::RequestVideoAd(
        orvan::VideoAdType::Rewarded, [trace] { trace->push_back("started"); },
        [trace](orvan::VideoAdError e) { trace->push_back(orvan::VideoAdErrorName(e)); },
        [trace] { trace->push_back("finished"); }, [trace] { trace->push_back("reward"); });
  });
  game.StepSeconds(5.0);
  return *trace;
}

}  // namespace

TEST(AdMediationStart, AfterTheDeleteSaveRestartVideosStillPlayAndPay) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
  EXPECT_TRUE(Hooked(c));
  DeleteSaveAndRestart(game, c);
  // The restart makes a new start of the ads, which has to leave the SDK's listeners attached
  // again.
  EXPECT_TRUE(Hooked(c));
  // The reward arrives before the finish, and each callback comes exactly once; a repeated entry
  // would fail the comparison.
  EXPECT_EQ(WatchRewarded(game, c), (std::vector<std::string>{"started", "reward", "finished"}));
}

TEST(AdMediationStart, AStartAfterAFailedOneListensAgain) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  // Scripted before the first step after the terms are accepted, so the very first initialisation
  // fails.
  c.In([] { Ads().script().initialise.outcome = engine::services::StandInOutcome::Fail; });
  // A failed ad start must not hold the game up: it becomes ready, only without ads.
  ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }));
  EXPECT_FALSE(Hooked(c));
  // A request without listeners ends in the error callback alone, with no start, finish or reward.
  EXPECT_EQ(WatchRewarded(game, c), std::vector<std::string>{"Unavailable"});
  // The failure is lifted before the restart, so only the second start can succeed.
  c.In([] { Ads().script().initialise.outcome = engine::services::StandInOutcome::Succeed; });
  DeleteSaveAndRestart(game, c);
  EXPECT_TRUE(Hooked(c));
  EXPECT_EQ(WatchRewarded(game, c), (std::vector<std::string>{"started", "reward", "finished"}));
}

TEST(AdMediationStart, AnSdkThatNeverAnswersCountsAsFailedAfterTheTimeOut) {
  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  c.In([] { Ads().script().initialise.outcome = engine::services::StandInOutcome::Silent; });
  // After 8 seconds the start is still waiting, and it must give up within the further 6 allowed
  // below. A change to the time-out has to stay inside that window or move these numbers.
  game.StepSeconds(8.0);
  EXPECT_FALSE(Ready(c));
  ASSERT_TRUE(RunUntil(game, [&] { return Ready(c); }, 6.0));
  const auto warnings = c.logs().Texts(engine::LogLevel::Warning);
  // The time-out is reported exactly once, not in every frame after it.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("did not answer its start") != std::string::npos; }),
            1);
  // From here silence is treated like a reported failure: no listeners, and requests answered with
  // "Unavailable".
  EXPECT_FALSE(Hooked(c));
  EXPECT_EQ(WatchRewarded(game, c), std::vector<std::string>{"Unavailable"});
}
