#pragma once
// ZorpAchievementManager: the game's achievement manager under the root. Its start step loads
// the record file, makes or re-attaches one record per authored achievement (in list order),
// then binds every uncompleted record of kinds 100 to 102 and 104 to 106 to the source of its
// kind. One-off records (kind 103) are bound by their sources, which are scene objects that
// come later (the community button, the match controller, the accessibility panel).
//
// Each source is an authored object carrying a component of the kind's observable interface.
// A missing source is logged once per kind, naming it, and its records stay unbound; the other
// kinds bind. A saved record of another class than its achievement's kind is replaced by a
// fresh record with a warning, so a damaged or hand-edited file cannot hand a record the wrong
// requirement.
#include <memory>
#include <set>
#include <string>

#include "game/meta/achievements/zorp_achievements.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/achievements/achievement_manager.h"

namespace zorp::achievements {

class ZorpAchievementManager : public orvan::AchievementManager {
 public:
  using AchievementManager::AddObservers;
  using AchievementManager::RemoveObservers;

  // --- scene data ---
  engine::Ref<engine::GameObject> winStreakObservableObj;
  engine::Ref<engine::GameObject> gamesObservableObj;
  engine::Ref<engine::GameObject> cratesObservableObj;
  engine::Ref<engine::GameObject> licksObservableObj;
  engine::Ref<engine::GameObject> exploreObservableObj;
  engine::Ref<engine::GameObject> customisationObservableObj;

  // The references seen through their interfaces; none when empty or not a source of the kind.
  IWinStreak_Observable* winStreakObservable() const;
  IGames_Observable* gamesObservable() const;
  ICrates_Observable* cratesObservable() const;
  ILicks_Observable* licksObservable() const;
  IExplore_Observable* exploreObservable() const;
  ICustomisation_Observable* customisationObservable() const;

  void AddObservers() override;
  void RemoveObservers() override;
  void AddMissingAchievements() override;

  // The first manager of the game in the open scenes, or none.
  static ZorpAchievementManager* Find(engine::World& world);

 protected:
  void RegisterProgressTypes() override;

 private:
  // The kind's source, or none after one warning per kind.
  template <class TObservable>
  TObservable* SourceOf(ZorpAchievementType kind, TObservable* source);
  std::shared_ptr<orvan::AchievementProgress> NewRecord(const std::shared_ptr<orvan::Achievement>& achievement);
  void ResolveExploreItems(ExploreAchievement& achievement) const;

  std::set<ZorpAchievementType> warnedMissing_;
};

}  // namespace zorp::achievements
