// The game's achievement kinds on their manager: the saved form, the update rules of every kind,
// binding to the sources, and the faults a saved file or a missing source can bring.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/base/log.h"
#include "tests/game/meta/achievements/zorp_achievements_test_support.h"
#include "toolkit/foundation/achievements/all_achievements.h"

namespace zorp::achievements::testing {
namespace {

using engine::CaptureSink;
using engine::LogLevel;
using orvan::testing::kBom;

// The builders below take the short id; the saved ID puts the number of the kind in front, so
// Streak("s", 3) is stored as "100_s".
std::shared_ptr<WinStreakAchievement> Streak(const std::string& id, int target) {
  auto a = Make<WinStreakAchievement>(id);
  a->winStreakRequirement.targetWinStreak = target;
  return a;
}
std::shared_ptr<GamesAchievement> Games(const std::string& id, int games, bool winRequired) {
  auto a = Make<GamesAchievement>(id);
  // Resets the whole requirement, so only the two fields set below differ from its defaults.
  a->gamesRequirement = {};
  a->gamesRequirement.numberOfGames = games;
  a->gamesRequirement.winRequired = winRequired;
  return a;
}
std::shared_ptr<CratesAchievement> Crates(const std::string& id, int crates) {
  auto a = Make<CratesAchievement>(id);
  a->cratesRequirement.cratesToDrop = crates;
  return a;
}
std::shared_ptr<MiscAchievement> Misc(const std::string& id, MiscAchievementType type) {
  auto a = Make<MiscAchievement>(id);
  a->miscRequirement.miscType = type;
  return a;
}
std::shared_ptr<LicksAchievement> Licks(const std::string& id, int count) {
  auto a = Make<LicksAchievement>(id);
  a->licksRequirement.lickCount = count;
  return a;
}
// With anyItem false, item is compared with the unique id of what is put on, so the crown hat is
// written "1_crown", not "crown".
std::shared_ptr<CustomisationAchievement> Outfit(const std::string& id, bool anyItem, std::string item = "") {
  auto a = Make<CustomisationAchievement>(id);
  a->customisationRequirement.anyItem = anyItem;
  a->customisationRequirement.customisationItem = std::move(item);
  return a;
}
std::shared_ptr<ExploreAchievement> Explore(const std::string& id, std::vector<std::string> items) {
  auto a = Make<ExploreAchievement>(id);
  a->exploreRequirement.itemsToFind = std::move(items);
  return a;
}

class ZorpAchievements : public ZorpAchievementFixture {};

TEST_F(ZorpAchievements, AFreshStartWritesOneTaggedEntryPerAchievementInListOrder) {
  auto* manager =
      MakeManager({Streak("s", 3), Games("g", 2, true), Crates("c", 1), Misc("m", MiscAchievementType::Discord),
                   Licks("l", 10), Explore("e", {"a", "b"}), Outfit("o", true)});
  driver_.Step();
  // Seven new records cost one Save between them, not one each.
  EXPECT_EQ(manager->writes, 1);
  // The whole text is compared because it is the saved format: the byte order mark, the type tags,
  // the member names and the order of entries. A renamed member or class shows up here before it
  // makes existing saves unreadable.
  EXPECT_EQ(
      RecordText(),
      kBom +
          R"({"achievementProgresses":[)"
          R"({"type":"zorp.achievements.WinStreak_AchievementProgress","data":{"achievementID":"100_s","completed":false,"winStreakProgress":{"streaks":0}}},)"
          R"({"type":"zorp.achievements.Games_AchievementProgress","data":{"achievementID":"101_g","completed":false,"gamesProgress":{"numberOfGames":0}}},)"
          R"({"type":"zorp.achievements.Crates_AchievementProgress","data":{"achievementID":"102_c","completed":false,"cratesProgress":{"cratesDropped":0}}},)"
          R"({"type":"zorp.achievements.Misc_AchievementProgress","data":{"achievementID":"103_m","completed":false,"miscProgress":{"miscTaskComplete":false}}},)"
          R"({"type":"zorp.achievements.Licks_AchievementProgress","data":{"achievementID":"104_l","completed":false,"licksProgress":{"licksTaskComplete":false}}},)"
          R"({"type":"zorp.achievements.Explore_AchievementProgress","data":{"achievementID":"105_e","completed":false,"exploreProgress":{"numberOfFoundItems":0}}},)"
          R"({"type":"zorp.achievements.Customisation_AchievementProgress","data":{"achievementID":"106_o","completed":false,"customisationProgress":{"customised":0}}})"
          "]}");
  EXPECT_EQ(sources_->outfit.size(), 1u);
  // Five kinds bound to their sources; the one-off record waits for its own sources.
  EXPECT_EQ(sources_->streak.size(), 1u);
  EXPECT_EQ(sources_->games.size(), 1u);
  EXPECT_EQ(sources_->crates.size(), 1u);
  EXPECT_EQ(sources_->licks.size(), 1u);
  EXPECT_EQ(items_->IExploreObservers().size(), 1u);
}

TEST_F(ZorpAchievements, TheAuthoredListLoadsEveryKindAndStartsClean) {
  CaptureSink logs;
  // The type tags in the file are resolved through the registered kinds, so registration has to
  // come before loading.
  RegisterZorpAchievementKinds();
  const auto list =
      orvan::LoadAllAchievements(std::string(ZORP_SOURCE_DIR) + "/data/achievements/zorp_achievements.json");
  // The sixteen ids named below must be present; the lower bound lets the authored list grow
  // without a change here.
  ASSERT_GE(list->allAchievements.size(), 16u);
  std::vector<std::string> ids;
  for (const auto& a : list->allAchievements) ids.push_back(a->ID());
  for (const char* id :
       {"100_streak_3", "100_streak_10", "101_first_game", "101_win_3", "101_games_25", "102_first_crate",
        "102_crates_20", "103_community", "103_private_game", "103_background", "104_licks_10", "104_licks_30",
        "105_all_powerups", "105_all_deflectors", "106_any_hat", "106_crown"})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  for (const auto& a : list->allAchievements) {
    EXPECT_FALSE(a->AchievementName().empty()) << a->ID();
    EXPECT_FALSE(a->Description().empty()) << a->ID();
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logs.Texts(LogLevel::Warning).empty()) << logs.Texts(LogLevel::Warning).front();
}

// One achievement, a sequence of reports, and after each: the counter, completed, and whether
// the frame wrote the file.
struct Step {
  // Takes the base fixture because the struct comes before Reports; the reports cast it back.
  std::function<void(ZorpAchievementFixture&)> report;
  int progress;
  bool completed;
  bool wrote;
};
struct Case {
  const char* name;
  // A factory, so the achievement is built only after the case has its own empty folder and its
  // before step has run.
  std::function<std::shared_ptr<orvan::Achievement>()> achievement;
  std::function<void(ZorpAchievementFixture&)> before;  // runs before the manager starts
  std::vector<Step> steps;
};

// Opens the protected sources and items to the report lambdas, which reach them through a
// reference and not through their own this. The casts to Reports hold because the test passes
// itself.
class Reports : public ZorpAchievementFixture {
 public:
  TestSources& sources() { return *sources_; }
  ZorpItemSO& item(int i) { return Item(i); }
};

TEST_F(Reports, EveryKindFollowsItsUpdateRule) {
  auto streak = [](int s) { return [s](ZorpAchievementFixture& f) { static_cast<Reports&>(f).sources().Streak(s); }; };
  auto game = [](bool won) {
    return [won](ZorpAchievementFixture& f) { static_cast<Reports&>(f).sources().Game(won); };
  };
  auto crate = [](ZorpAchievementFixture& f) { static_cast<Reports&>(f).sources().Crate(); };
  auto licks = [](int n) { return [n](ZorpAchievementFixture& f) { static_cast<Reports&>(f).sources().Licks(n); }; };
  auto find = [](int i) { return [i](ZorpAchievementFixture& f) { static_cast<Reports&>(f).item(i).ItemFound(); }; };
  // The bare hat id goes in here and the source makes a hat of it, so "crown" reaches the record
  // as unique id "1_crown".
  auto putOn = [](const char* hat) {
    return [hat](ZorpAchievementFixture& f) { static_cast<Reports&>(f).sources().PutOn(hat); };
  };
  auto none = [](ZorpAchievementFixture&) {};

  // Each step reads {report, counter, completed, wrote}. In the first case a loss leaves the
  // counter at 1 and writes nothing, the third win completes at 3, and a further win neither
  // raises the counter nor writes. For licks the counter is a flag: 9 leaves it at 0, 10 sets it
  // to 1, and 40 changes nothing more.
  const std::vector<Case> cases = {
      {"games, a win required, 3 games",
       [] { return Games("g", 3, true); },
       none,
       {{game(true), 1, false, true},
        {game(false), 1, false, false},
        {game(true), 2, false, true},
        {game(true), 3, true, true},
        {game(true), 3, true, false}}},
      {"games, every game counts",
       [] { return Games("g", 2, false); },
       none,
       {{game(false), 1, false, true}, {game(false), 2, true, true}}},
      // A loss is not reported; the streak restarts from 1 and the high-water test completes at 3.
      {"win streak 3",
       [] { return Streak("s", 3); },
       none,
       {{streak(1), 1, false, true},
        {streak(2), 2, false, true},
        {streak(1), 1, false, true},
        {streak(2), 2, false, true},
        {streak(3), 3, true, true},
        {streak(1), 3, true, false}}},
      {"crates 2",
       [] { return Crates("c", 2); },
       none,
       {{crate, 1, false, true}, {crate, 2, true, true}, {crate, 2, true, false}}},
      {"licks 10",
       [] { return Licks("l", 10); },
       none,
       {{licks(9), 0, false, false}, {licks(10), 1, true, true}, {licks(40), 1, true, false}}},
      // Two of the four were found before the record existed; they count at the next find.
      {"explore 4 items, 2 found before",
       [] {
         // Items are addressed by position, 0 for "a" to 4 for "e". Finding 4 leaves the counter
         // at 0 because "e" is not on this list. Finding 2 recounts a, b and c and gives 3, and
         // finding 3 gives 4 and completes.
         return Explore("e", {"a", "b", "c", "d"});
       },
       [](ZorpAchievementFixture& f) {
         static_cast<Reports&>(f).item(0).ItemFound();
         static_cast<Reports&>(f).item(1).ItemFound();
       },
       {{find(4), 0, false, false}, {find(2), 3, false, true}, {find(3), 4, true, true}}},
      {"customisation, any item",
       [] { return Outfit("o", true); },
       none,
       {{putOn("cap"), 1, true, true}, {putOn("crown"), 1, true, false}}},
      {"customisation, the crown only",
       [] { return Outfit("o", false, "1_crown"); },
       none,
       {{putOn("cap"), 0, false, false}, {putOn("crown"), 1, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the save folder is cleared; otherwise a record such as
    // "101_g" would be read back by the next games case.
    std::filesystem::remove_all(Root());
    // Items remember that they were found, and the explore rule counts those finds, so each case
    // needs new ones.
    MakeSources();
    // Runs while no manager exists, so nothing it does is reported to a record.
    c.before(*this);
    auto achievement = c.achievement();
    auto* manager = MakeManager({achievement});
    driver_.Step();
    // The record exists only once the manager's start has run, hence the step before it is
    // fetched. The same record is then watched through all the steps of the case.
    const auto record = achievement->achievementProgress();
    ASSERT_TRUE(record);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("report " + std::to_string(i));
      // The count is taken before the report, so a write belongs to this step whether it happens
      // inside the report or in the frame after it.
      const int writes = manager->writes;
      c.steps[i].report(*this);
      driver_.Step();
      EXPECT_EQ(record->RetrieveProgress(0), c.steps[i].progress);
      EXPECT_EQ(record->completed, c.steps[i].completed);
      EXPECT_EQ(achievement->IsComplete(), c.steps[i].completed);
      EXPECT_EQ(manager->writes > writes, c.steps[i].wrote);
    }
    // The objects of this case are destroyed and a frame is run before the next case builds its
    // own set, so no old manager is left counting or saving.
    engine::Object::Destroy(&manager->gameObject());
    engine::Object::Destroy(sourcesObject_);
    engine::Object::Destroy(itemsObject_);
    driver_.Step();
  }
}

TEST_F(ZorpAchievements, ACompletionRaisesTheStaticEventAndTheAchievementsOwn) {
  auto achievement = Crates("c", 1);
  MakeManager({achievement});
  driver_.Step();
  std::vector<std::string> trace;
  orvan::AchievementManager::onAchievementComplete().Subscribe(
      [&](orvan::AchievementProgress& r) { trace.push_back("static " + r.achievementID); });
  achievement->AddOnComplete([&] { trace.push_back("own"); });
  // No frame is stepped after this report: both events are raised inside the call, the static one
  // before the achievement's own.
  sources_->Crate();
  EXPECT_EQ(trace, (std::vector<std::string>{"static 102_c", "own"}));
  // The record hands out the achievement's own requirement and not a copy, so the addresses must
  // be equal.
  EXPECT_EQ(achievement->achievementProgress()->RetrieveRequirement(0), &achievement->cratesRequirement);
}

TEST_F(ZorpAchievements, SavedProgressIsReadBackAndRecordsUnderFormerNamesKeepTheirFlag) {
  // Planted before the manager exists, because its start is what reads the file. The misc entry
  // carries the former member names socialProgress and socialTaskComplete.
  WriteRecord(
      R"({"achievementProgresses":[)"
      R"({"type":"zorp.achievements.Games_AchievementProgress","data":{"achievementID":"101_g","completed":false,"gamesProgress":{"numberOfGames":4}}},)"
      R"({"type":"zorp.achievements.Misc_AchievementProgress","data":{"achievementID":"103_m","completed":true,"socialProgress":{"socialTaskComplete":true}}})"
      "]}");
  auto games = Games("g", 5, false);
  auto misc = Misc("m", MiscAchievementType::Discord);
  MakeManager({games, misc});
  driver_.Step();
  EXPECT_EQ(games->achievementProgress()->RetrieveProgress(0), 4);
  EXPECT_TRUE(misc->IsComplete());
  EXPECT_EQ(misc->achievementProgress()->RetrieveProgress(0), 1);
  // The file has been rewritten by the end of the start frame, with the flag moved to the current
  // names; no report was needed for that.
  EXPECT_TRUE(RecordText().find(R"("miscProgress":{"miscTaskComplete":true})") != std::string::npos)
      << "written under the current names: " << RecordText();
  // Four games were saved and losses count here, so one more loss makes 5 of 5.
  sources_->Game(false);
  EXPECT_TRUE(games->IsComplete());

  // The authored one-off achievement reads its former member names too.
  RegisterZorpAchievementKinds();
  // The number 2 stands under the former names socialRequirement and socialType and has to arrive
  // as BackgroundColorOptions.
  const auto list = engine::json::FromText<orvan::AllAchievements>(
      R"({"allAchievements":[{"type":"zorp.achievements.MiscAchievement","data":{"id":"x","socialRequirement":{"socialType":2}}}]})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->allAchievements.size(), 1u);
  const auto* read = dynamic_cast<const MiscAchievement*>(list->allAchievements[0].get());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->miscRequirement.miscType, MiscAchievementType::BackgroundColorOptions);
}

TEST_F(ZorpAchievements, ASavedRecordOfAnotherKindIsStartedAfreshInItsPlace) {
  CaptureSink logs;
  // The ID of the first entry belongs to a win streak, but its type tag says crates. The second
  // entry matches its achievement and must come through untouched.
  WriteRecord(
      R"({"achievementProgresses":[)"
      R"({"type":"zorp.achievements.Crates_AchievementProgress","data":{"achievementID":"100_s","completed":false,"cratesProgress":{"cratesDropped":7}}},)"
      R"({"type":"zorp.achievements.Crates_AchievementProgress","data":{"achievementID":"102_c","completed":false,"cratesProgress":{"cratesDropped":1}}})"
      "]}");
  auto streak = Streak("s", 2);
  auto crates = Crates("c", 3);
  MakeManager({streak, crates});
  driver_.Step();
  const auto warnings = logs.Texts(LogLevel::Warning);
  // Exactly one warning: the mismatch is named by its ID, and the healthy crates record causes
  // none.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("100_s"), std::string::npos) << warnings[0];
  ASSERT_TRUE(dynamic_cast<WinStreak_AchievementProgress*>(streak->achievementProgress().get()));
  // The new streak record takes the first place with 0 streaks, so the saved 7 is not carried
  // over, while the crates entry keeps its 1.
  EXPECT_EQ(
      RecordText(),
      kBom +
          R"({"achievementProgresses":[)"
          R"({"type":"zorp.achievements.WinStreak_AchievementProgress","data":{"achievementID":"100_s","completed":false,"winStreakProgress":{"streaks":0}}},)"
          R"({"type":"zorp.achievements.Crates_AchievementProgress","data":{"achievementID":"102_c","completed":false,"cratesProgress":{"cratesDropped":1}}})"
          "]}");
  sources_->Streak(2);  // would have been a crates record reading a streak requirement
  EXPECT_TRUE(streak->IsComplete());
}

TEST_F(ZorpAchievements, AMissingSourceWarnsOnceNamingItsKindAndTheOthersBind) {
  CaptureSink logs;
  auto licks = Licks("l", 1);
  auto licks2 = Licks("l2", 2);
  auto crates = Crates("c", 1);
  // The last argument leaves the licks reference unset, while the other kinds get their source as
  // usual.
  auto* manager = MakeManager({licks, licks2, crates}, true, false);
  driver_.Step();
  // Unbinding and binding again passes the missing source a second time. With two licks
  // achievements as well, a warning per record or per binding would give more than the one
  // expected.
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  const auto warnings = logs.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("104 (Licks)"), std::string::npos) << warnings[0];
  EXPECT_EQ(sources_->crates.size(), 1u);
  // Five licks would satisfy the requirement of 1, so an incomplete achievement shows that its
  // record was never bound.
  sources_->Licks(5);
  EXPECT_FALSE(licks->IsComplete());
}

TEST_F(ZorpAchievements, DisablingAndEnablingLeavesEachOpenRecordBoundOnce) {
  // Two records of the same kind are needed here: one crate completes the first and leaves the
  // second at 1 of 5, so the source holds a finished and an open record together.
  auto done = Crates("done", 1);
  auto open = Crates("open", 5);
  auto streak = Streak("s", 4);
  auto explore = Explore("e", {"a"});
  auto outfit = Outfit("o", true);
  auto* manager = MakeManager({done, open, streak, explore, outfit});
  driver_.Step();
  sources_->Crate();
  ASSERT_TRUE(done->IsComplete());
  EXPECT_EQ(sources_->crates.size(), 2u) << "a completed record stays bound until the next unbinding";
  manager->SetEnabled(false);
  // Unbinding clears the finished record along with the open ones, and binding again takes only
  // the open ones. That is why the crates list goes from 2 to 0 and then to 1.
  EXPECT_TRUE(sources_->crates.empty());
  EXPECT_TRUE(sources_->streak.empty());
  EXPECT_TRUE(items_->IExploreObservers().empty());
  EXPECT_TRUE(sources_->outfit.empty());
  manager->SetEnabled(true);
  // The second round shows that repeated toggling does not pile up registrations.
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  ASSERT_EQ(sources_->crates.size(), 1u);
  // The record inherits from several bases, so its address as an observer may differ from its
  // address as a progress record. The first cast goes down to the real type and the second up to
  // the observer base, which makes the pointers comparable.
  EXPECT_EQ(sources_->crates[0], static_cast<ICrates_Observer*>(
                                     static_cast<Crates_AchievementProgress*>(open->achievementProgress().get())));
  EXPECT_EQ(sources_->streak.size(), 1u);
  EXPECT_EQ(items_->IExploreObservers().size(), 1u);
  EXPECT_EQ(sources_->outfit.size(), 1u) << "customisation records included";
  // The counter stood at 1 from the crate before the toggling; a record bound twice would now read
  // 3.
  sources_->Crate();
  EXPECT_EQ(open->achievementProgress()->RetrieveProgress(0), 2) << "counted once per report";
}

TEST_F(ZorpAchievements, TheItemManagerForwardsFirstFindsOnlyWhileEnabled) {
  auto explore = Explore("e", {"a", "b", "zzz"});
  // In place before the manager is made, because the warning about the unknown item comes while it
  // starts.
  CaptureSink logs;
  MakeManager({explore});
  driver_.Step();
  EXPECT_EQ(logs.Texts(LogLevel::Warning).size(), 1u) << "the unknown item is named and left out";
  // The requirement shrinks from three listed items to the two that exist; with "zzz" still
  // counted the achievement could never complete.
  EXPECT_EQ(explore->exploreRequirement.CompletionRequirement(), 2);
  items_->SetEnabled(false);
  // The item is marked as found, but nothing is forwarded, so the counter stays at 0 until another
  // find triggers a recount.
  Item(0).ItemFound();
  EXPECT_EQ(explore->achievementProgress()->RetrieveProgress(0), 0);
  items_->SetEnabled(true);
  // The recount sees both "a" and "b", which gives 2 of 2 from a single forwarded report.
  Item(1).ItemFound();
  EXPECT_TRUE(explore->IsComplete()) << "the recount takes the find made while the forwarding was off";
}

}  // namespace
}  // namespace zorp::achievements::testing
