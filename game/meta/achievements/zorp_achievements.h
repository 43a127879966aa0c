/*
 * Defines what seven achievement kinds ask for and how far the player has got, each kind built
 * from the same three parts. A requirement struct holds the authored target, an achievement class
 * wraps it and answers with the kind's number, and a record class keeps progress beside a pointer
 * to that requirement. Game sources reach a record through its observer interface, while
 * RetrieveProgress and RetrieveRequirement give readers two values on one scale. The Fields
 * functions choose what is stored; requirement pointers and resolved explore items are left out
 * and must be set again after loading.
 */
#pragma once
// The game's achievement kinds 100 to 106: for each, the authored achievement with its
// requirement, and the saved progress record that observes one game source.
//
// Every record's update follows one rule: a completed record ignores every report; otherwise it
// changes its counter, asks for a write, then checks its requirement (see achievement_progress.h).
// A report that changes nothing (a lost game when a win is required, a lick score below the
// target, another one-off task, an item outside the list) writes nothing.
//
// Saved and authored forms are tagged "zorp.achievements.<class>"; those tags are part of the
// save format and never change. The one-off record also reads its former member names
// "socialProgress" and "socialTaskComplete" (and its achievement "socialRequirement" and
// "socialType").
#include <memory>
#include <string>
#include <vector>

#include "game/meta/achievements/achievement_sources.h"
#include "toolkit/foundation/achievements/achievement.h"
#include "toolkit/foundation/achievements/achievement_progress.h"

namespace zorp {
// A name is enough here, since this header only keeps pointers and passes references to items.
// Code that calls into an item, as FoundCount does, needs the full class.
class ZorpItemSO;
}

namespace zorp::achievements {

// The numbers are written out so that adding or reordering names cannot renumber a kind. Each
// achievement class hands out its own number as a plain int through achievementType.
enum class ZorpAchievementType : int {
  WinStreak = 100,
  Games = 101,
  Crates = 102,
  Misc = 103,
  Licks = 104,
  Explore = 105,
  Customisation = 106,
};

// "Licks" for kind 104: the kind's name for logs.
const char* KindName(ZorpAchievementType type);

// --- requirements -------------------------------------------------------------------------------

struct WinStreakRequirement : orvan::IAchievementCompletionRequirement {
  // The streak a single report has to reach; the default is met by the first report of 1 or more.
  int targetWinStreak = 1;
  int CompletionRequirement() const override { return targetWinStreak; }
  // Changes the target in place. Records point at this struct instead of copying it, so they see
  // the new value, but only at their next CheckComplete; nothing here starts one.
  void SetCompletionRequirement(int value) { targetWinStreak = value; }
  // Pairs each stored name with its member. The strings belong to the stored form, so renaming a
  // member is harmless while changing a string cuts off existing data, unless the former name is
  // passed as well, as miscType does.
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("targetWinStreak", &WinStreakRequirement::targetWinStreak));
  }
};

struct GamesRequirement : orvan::IAchievementCompletionRequirement {
  int numberOfGames = 1;
  // When true, lost games are not counted, so numberOfGames means wins. When false, wins and
  // losses count alike.
  bool winRequired = false;
  int CompletionRequirement() const override { return numberOfGames; }
  void SetCompletionRequirement(int value) { numberOfGames = value; }
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("numberOfGames", &GamesRequirement::numberOfGames),
                           engine::Field("winRequired", &GamesRequirement::winRequired));
  }
};

struct CratesAchievementRequirement : orvan::IAchievementCompletionRequirement {
  // A total over all reports, unlike the win streak target, which one report has to reach by
  // itself.
  int cratesToDrop = 1;
  int CompletionRequirement() const override { return cratesToDrop; }
  void SetCompletionRequirement(int value) { cratesToDrop = value; }
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("cratesToDrop", &CratesAchievementRequirement::cratesToDrop));
  }
};

struct MiscAchievementRequirement : orvan::IAchievementCompletionRequirement {
  // Selects the single task that satisfies the record; reports of other tasks leave it unchanged.
  // The default is a real task, so an achievement authored without this field still listens for
  // that one.
  MiscAchievementType miscType = MiscAchievementType::Discord;
  // Fixed at 1 because the record's progress is either 0 or 1, which reads as "0 of 1" or "1 of
  // 1".
  int CompletionRequirement() const override { return 1; }
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("miscType", &MiscAchievementRequirement::miscType, "socialType"));
  }
};

struct LicksAchievementRequirement : orvan::IAchievementCompletionRequirement {
  // The score needed in one report. Scores do not add up: 30 followed by 30 does not meet a target
  // of 50.
  int lickCount = 1;
  // Not lickCount, because the record reports 0 or 1 and not a score. Returning 50 here would make
  // a met record read as 1 of 50.
  int CompletionRequirement() const override { return 1; }
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("lickCount", &LicksAchievementRequirement::lickCount));
  }
};

// Authored as item ids; the achievement manager resolves them against the item manager's groups
// before the records are made (an unknown id is left out with a warning).
struct ExploreAchievementRequirement : orvan::IAchievementCompletionRequirement {
  // The stored form of the list. Changing it has no effect on progress until the ids are resolved
  // into items again, since Holds, FoundCount and CompletionRequirement look only at items.
  std::vector<std::string> itemsToFind;
  // Plain pointers that own nothing, so the item objects have to outlive their use here. Entries
  // must not be null, because FoundCount calls into each of them.
  std::vector<ZorpItemSO*> items;  // resolved, in authored order; not saved
  // Counts resolved items, not authored ids. If five ids are authored and one is unknown, the
  // target is 4 and the achievement can still be completed.
  int CompletionRequirement() const override { return static_cast<int>(items.size()); }
  bool Holds(const ZorpItemSO& item) const;
  int FoundCount() const;
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("itemsToFind", &ExploreAchievementRequirement::itemsToFind));
  }
};

// The item is authored as its catalogue key, CustomisationItemSO::UniqueID ("1_crown").
struct CustomisationAchievementRequirement : orvan::IAchievementCompletionRequirement {
  // When true, customisationItem is not looked at.
  bool anyItem = false;
  // Compared as a whole string, so the authored text must match the item's key character for
  // character.
  std::string customisationItem;
  // Putting on one accepted item is enough, and the record stores exactly 1 for it, however many
  // items qualify.
  int CompletionRequirement() const override { return 1; }
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("anyItem", &CustomisationAchievementRequirement::anyItem),
                           engine::Field("customisationItem", &CustomisationAchievementRequirement::customisationItem));
  }
};

// --- achievements -------------------------------------------------------------------------------

class WinStreakAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.WinStreakAchievement";
  // Records keep a pointer to this member, so the achievement object must stay alive as long as a
  // record uses it.
  WinStreakRequirement winStreakRequirement;
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::WinStreak); }
  // The base fields are joined in by hand because this Fields hides the inherited one. Without
  // them the members shared by all achievements would be missing from the stored form.
  static constexpr auto Fields() {
    return std::tuple_cat(
        Achievement::Fields(),
        std::make_tuple(engine::Field("winStreakRequirement", &WinStreakAchievement::winStreakRequirement)));
  }
};

class GamesAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.GamesAchievement";
  GamesRequirement gamesRequirement;
  // Has to agree with the record class made for this kind: a record finds its requirement by the
  // achievement's class, not by this number, and has none when the two do not belong together.
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::Games); }
  static constexpr auto Fields() {
    return std::tuple_cat(Achievement::Fields(),
                          std::make_tuple(engine::Field("gamesRequirement", &GamesAchievement::gamesRequirement)));
  }
};

class CratesAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.CratesAchievement";
  // Held by value, so every achievement has its own target and changing one does not touch
  // another.
  CratesAchievementRequirement cratesRequirement;
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::Crates); }
  static constexpr auto Fields() {
    return std::tuple_cat(Achievement::Fields(),
                          std::make_tuple(engine::Field("cratesRequirement", &CratesAchievement::cratesRequirement)));
  }
};

class MiscAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.MiscAchievement";
  MiscAchievementRequirement miscRequirement;
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::Misc); }
  static constexpr auto Fields() {
    // The extra name on the field lets data written under the former member name still fill
    // miscRequirement.
    return std::tuple_cat(
        Achievement::Fields(),
        std::make_tuple(engine::Field("miscRequirement", &MiscAchievement::miscRequirement, "socialRequirement")));
  }
};

class LicksAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.LicksAchievement";
  LicksAchievementRequirement licksRequirement;
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::Licks); }
  static constexpr auto Fields() {
    return std::tuple_cat(Achievement::Fields(),
                          std::make_tuple(engine::Field("licksRequirement", &LicksAchievement::licksRequirement)));
  }
};

class ExploreAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.ExploreAchievement";
  // Unlike the other requirements, this one is not ready once its fields are read: its items list
  // stays empty until the ids are resolved.
  ExploreAchievementRequirement exploreRequirement;
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::Explore); }
  static constexpr auto Fields() {
    return std::tuple_cat(Achievement::Fields(), std::make_tuple(engine::Field(
                                                     "exploreRequirement", &ExploreAchievement::exploreRequirement)));
  }
};

class CustomisationAchievement : public orvan::Achievement {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.CustomisationAchievement";
  // Carries both ways of asking, any item or a given one, so a single class serves the two.
  CustomisationAchievementRequirement customisationRequirement;
  int achievementType() const override { return static_cast<int>(ZorpAchievementType::Customisation); }
  static constexpr auto Fields() {
    return std::tuple_cat(Achievement::Fields(),
                          std::make_tuple(engine::Field("customisationRequirement",
                                                        &CustomisationAchievement::customisationRequirement)));
  }
};

// --- records ------------------------------------------------------------------------------------

using orvan::AchievementProgress;

// Follows the latest streak it was told about. The source sees it as an IWinStreak_Observer, while
// saving and completion go through the AchievementProgress base.
class WinStreak_AchievementProgress : public AchievementProgress,
                                      public IWinStreak_Observer,
                                      public orvan::IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.WinStreak_AchievementProgress";
  struct WinStreakProgress : orvan::IAchievementCompletionProgress {
    // The last reported streak, not the best one, so shown progress can go down until the record
    // completes. After that, reports are ignored and the value stays.
    int streaks = 0;
    // Points into the achievement the record holds and owns nothing. Null before the record is
    // attached, and also when the achievement is of another kind.
    const WinStreakRequirement* requirement = nullptr;
    int Progress() const override { return streaks; }
    static constexpr auto Fields() { return std::make_tuple(engine::Field("streaks", &WinStreakProgress::streaks)); }
  };
  WinStreakProgress winStreakProgress;

  // Leaves the record without a requirement or callbacks from its arguments;
  // LoadAchievementProgress has to follow before it can complete. The other constructor does both
  // steps at once.
  WinStreak_AchievementProgress() = default;
  WinStreak_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                                SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  // The index is ignored, because a record of this kind has one progress value.
  int RetrieveProgress(int) override { return winStreakProgress.Progress(); }
  // May return null, so callers have to test the result before asking it for a target.
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override {
    return winStreakProgress.requirement;
  }
  void WinStreakUpdate(int currentWinStreak) override;

  // Stores the base state together with the nested progress struct, which in turn names only its
  // counter; the requirement pointer never reaches the file.
  static constexpr auto Fields() {
    return std::tuple_cat(
        AchievementProgress::Fields(),
        std::make_tuple(engine::Field("winStreakProgress", &WinStreak_AchievementProgress::winStreakProgress)));
  }
};

// Counts finished games, or only won ones, depending on its requirement. The counter alone does
// not tell which, so its meaning rests on winRequired staying the same between sessions.
class Games_AchievementProgress : public AchievementProgress,
                                  public IGames_Observer,
                                  public orvan::IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.Games_AchievementProgress";
  struct GamesProgress : orvan::IAchievementCompletionProgress {
    // Grows by one per accepted game and stops once the record is completed, so it is no lifetime
    // total of games.
    int numberOfGames = 0;
    const GamesRequirement* requirement = nullptr;
    int Progress() const override { return numberOfGames; }
    static constexpr auto Fields() {
      return std::make_tuple(engine::Field("numberOfGames", &GamesProgress::numberOfGames));
    }
  };
  GamesProgress gamesProgress;

  Games_AchievementProgress() = default;
  Games_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                            SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int) override { return gamesProgress.Progress(); }
  // Progress and this requirement use the same unit, accepted games, so the two can be shown side
  // by side, for example 2 of 3.
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override {
    return gamesProgress.requirement;
  }
  void GameComplete(bool playerWon) override;

  static constexpr auto Fields() {
    return std::tuple_cat(AchievementProgress::Fields(),
                          std::make_tuple(engine::Field("gamesProgress", &Games_AchievementProgress::gamesProgress)));
  }
};

// Adds up crates across sessions. It keeps no link to single crates, so reporting the same crate
// twice counts it twice.
class Crates_AchievementProgress : public AchievementProgress,
                                   public ICrates_Observer,
                                   public orvan::IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.Crates_AchievementProgress";
  struct CratesProgress : orvan::IAchievementCompletionProgress {
    int cratesDropped = 0;
    const CratesAchievementRequirement* requirement = nullptr;
    int Progress() const override { return cratesDropped; }
    static constexpr auto Fields() {
      return std::make_tuple(engine::Field("cratesDropped", &CratesProgress::cratesDropped));
    }
  };
  CratesProgress cratesProgress;

  Crates_AchievementProgress() = default;
  Crates_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                             SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  // Restores the requirement pointer but leaves cratesDropped as it was loaded, so counting goes
  // on from the saved number.
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int) override { return cratesProgress.Progress(); }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override {
    return cratesProgress.requirement;
  }
  void DroppedCrate() override;

  static constexpr auto Fields() {
    return std::tuple_cat(
        AchievementProgress::Fields(),
        std::make_tuple(engine::Field("cratesProgress", &Crates_AchievementProgress::cratesProgress)));
  }
};

// Unlike the other six records, this one does not derive from IAchievementObserver, so code that
// looks for that interface passes it by. Its source binds it through IMisc_Observer.
class Misc_AchievementProgress : public AchievementProgress, public IMisc_Observer {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.Misc_AchievementProgress";
  struct MiscProgress : orvan::IAchievementCompletionProgress {
    // Goes from false to true and is not reset by any method here.
    bool miscTaskComplete = false;
    const MiscAchievementRequirement* requirement = nullptr;
    int Progress() const override { return miscTaskComplete ? 1 : 0; }
    static constexpr auto Fields() {
      // The last argument is the flag's former name. Without it, a task finished under that name
      // would load as not done.
      return std::make_tuple(engine::Field("miscTaskComplete", &MiscProgress::miscTaskComplete, "socialTaskComplete"));
    }
  };
  MiscProgress miscProgress;

  Misc_AchievementProgress() = default;
  Misc_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                           SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int) override { return miscProgress.Progress(); }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override { return miscProgress.requirement; }
  void MiscTaskComplete(MiscAchievementType miscType) override;

  static constexpr auto Fields() {
    // The nested struct was renamed along with its flag, so both levels need their former name for
    // old data to be found.
    return std::tuple_cat(
        AchievementProgress::Fields(),
        std::make_tuple(engine::Field("miscProgress", &Misc_AchievementProgress::miscProgress, "socialProgress")));
  }
};

// Remembers only whether some report reached the target, not the score, so a near miss leaves no
// trace in progress.
class Licks_AchievementProgress : public AchievementProgress,
                                  public ILicks_Observer,
                                  public orvan::IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.Licks_AchievementProgress";
  struct LicksProgress : orvan::IAchievementCompletionProgress {
    // Stored in place of the score because scores are not carried from one report to the next.
    bool licksTaskComplete = false;
    const LicksAchievementRequirement* requirement = nullptr;
    int Progress() const override { return licksTaskComplete ? 1 : 0; }
    static constexpr auto Fields() {
      return std::make_tuple(engine::Field("licksTaskComplete", &LicksProgress::licksTaskComplete));
    }
  };
  LicksProgress licksProgress;

  Licks_AchievementProgress() = default;
  Licks_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                            SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int) override { return licksProgress.Progress(); }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override {
    // The returned object's CompletionRequirement is 1; the actual score to reach is its
    // lickCount.
    return licksProgress.requirement;
  }
  void LicksUpdate(int lickCounter) override;

  static constexpr auto Fields() {
    return std::tuple_cat(AchievementProgress::Fields(),
                          std::make_tuple(engine::Field("licksProgress", &Licks_AchievementProgress::licksProgress)));
  }
};

// Keeps the number of listed items found so far. The items themselves hold the real state, and the
// stored number is a copy taken at the last accepted report.
class Explore_AchievementProgress : public AchievementProgress,
                                    public IExplore_Observer,
                                    public orvan::IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.Explore_AchievementProgress";
  struct ExploreProgress : orvan::IAchievementCompletionProgress {
    // Replaced by a full recount on each accepted report. It may rise by more than one: if two
    // listed items were found before the first report arrives, it goes from 0 straight to 2.
    int numberOfFoundItems = 0;
    const ExploreAchievementRequirement* requirement = nullptr;
    int Progress() const override { return numberOfFoundItems; }
    static constexpr auto Fields() {
      return std::make_tuple(engine::Field("numberOfFoundItems", &ExploreProgress::numberOfFoundItems));
    }
  };
  ExploreProgress exploreProgress;

  Explore_AchievementProgress() = default;
  Explore_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                              SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  // Does not recount the items, so the saved number stands until the next accepted report.
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int) override { return exploreProgress.Progress(); }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override {
    return exploreProgress.requirement;
  }
  // Takes the item by reference and matches it by address, so the caller has to pass the same
  // object that the list was resolved to.
  void FoundItem(ZorpItemSO& itemFound) override;

  static constexpr auto Fields() {
    return std::tuple_cat(
        AchievementProgress::Fields(),
        std::make_tuple(engine::Field("exploreProgress", &Explore_AchievementProgress::exploreProgress)));
  }
};

// Completes on the first accepted item. The item is judged when it is reported, so one already
// worn before the record was bound counts only if it is reported again.
class Customisation_AchievementProgress : public AchievementProgress,
                                          public ICustomisation_Observer,
                                          public orvan::IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "zorp.achievements.Customisation_AchievementProgress";
  struct CustomisationProgress : orvan::IAchievementCompletionProgress {
    // Used as a flag although it is an int: the value is 0 or, after an accepted item, 1.
    int customised = 0;
    const CustomisationAchievementRequirement* requirement = nullptr;
    int Progress() const override { return customised; }
    static constexpr auto Fields() {
      return std::make_tuple(engine::Field("customised", &CustomisationProgress::customised));
    }
  };
  CustomisationProgress customisationProgress;

  Customisation_AchievementProgress() = default;
  Customisation_AchievementProgress(std::string achievementID, std::shared_ptr<orvan::Achievement> achievement,
                                    SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);
  // Like the other overrides, it must call the base version, which takes the achievement and both
  // callbacks; this class adds only the requirement lookup.
  void LoadAchievementProgress(std::shared_ptr<orvan::Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int) override { return customisationProgress.Progress(); }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override {
    return customisationProgress.requirement;
  }
  void CustomisedCharacter(const customisation::CustomisationItemSO& item) override;

  static constexpr auto Fields() {
    return std::tuple_cat(AchievementProgress::Fields(),
                          std::make_tuple(engine::Field("customisationProgress",
                                                        &Customisation_AchievementProgress::customisationProgress)));
  }
};

// Registers the kinds' achievement and record classes with their tags (idempotent).
void RegisterZorpAchievementKinds();

}  // namespace zorp::achievements
