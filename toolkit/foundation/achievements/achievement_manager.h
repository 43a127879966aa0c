#pragma once
// AchievementManager: loads every progress record at start, reconciles it with the authored
// achievements, links records and achievements, lets the game bind records to its sources,
// writes the record file at most once per frame (after the frame) and announces completions.
//
// A game derives from it and implements AddMissingAchievements (create or re-attach one record
// per achievement), AddObservers and RemoveObservers (bind and unbind the uncompleted records),
// and registers its record classes in RegisterProgressTypes. A subclass that overrides the
// no-argument AddObservers/RemoveObservers should add `using AchievementManager::AddObservers;`
// (and RemoveObservers) so the generic binding helpers stay visible through it.
//
// Start-up faults handled here: an unreadable record file is kept beside the original as
// "AchievementSave.json.unreadable" with a warning before fresh records replace it; entries of an
// unknown record class and repeated ids (the first is kept) are dropped with a warning.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/foundation/achievements/achievement.h"
#include "toolkit/foundation/achievements/achievement_progress.h"
#include "toolkit/foundation/achievements/achievement_save.h"
#include "toolkit/foundation/achievements/all_achievements.h"
#include "toolkit/foundation/managers/base_manager.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace orvan {

class AchievementManager : public BaseManager, public IOrvanSaveAsset<AchievementSave> {
 public:
  // The running manager (set by AwakeInit, never cleared; a destroyed one reads as empty).
  static engine::WorldLocal<engine::Ref<AchievementManager>> instance;
  // Records are loaded and reconciled. Cleared when the recorded manager is destroyed.
  static engine::WorldLocal<bool> loadedAchievements;
  // Raised with every record that completes.
  static engine::Event<AchievementProgress&>& onAchievementComplete();

  // Authored: every list of achievements.
  std::vector<std::shared_ptr<AllAchievements>> allAchievements;
  std::map<std::string, std::shared_ptr<AchievementProgress>> achievementsProgressDictionary;
  std::map<std::string, std::shared_ptr<Achievement>> achievementsDictionary;
  AchievementSave achievementSave;

  void AwakeInit() override;
  // Indexes the achievements, loads and reconciles, binds the observers. Runs once; no waits.
  engine::Routine StartInit() override;

  AchievementSave IGetAttributes() const override { return achievementSave; }
  void ISetAttributes(AchievementSave record) override { achievementSave = std::move(record); }
  std::string ISaveID() const override { return "AchievementSave"; }
  std::string ISubFolder() const override { return "Achievements"; }

  virtual void AddObservers() = 0;
  virtual void RemoveObservers() = 0;
  virtual void AddMissingAchievements() = 0;

  void LoadAchievements();
  // Marks a write for the end of this frame.
  void SaveAchievements() { saveAchievementsOnThisFrame_ = true; }

  static bool IsAchievementComplete(const std::string& achievementID);
  static bool TryGetAchievementProgress(const std::string& achievementID,
                                        std::shared_ptr<AchievementProgress>& achievementProgress);

  // Binds every uncompleted record of the given kind that is a TProgress to `observable`, in
  // list order. Sources created after the start step bind and unbind themselves with these.
  template <class TProgress, class TObservable>
  void AddObservers(int achievementType, TObservable& observable) {
    for (const auto& record : RecordsToBind<TProgress>(achievementType)) observable.AddObserver(record);
  }
  template <class TProgress, class TObservable>
  void RemoveObservers(int achievementType, TObservable& observable) {
    for (const auto& record : RecordsToBind<TProgress>(achievementType)) observable.RemoveObserver(record);
  }

  bool initialLoad() const { return initialLoad_; }
  bool addedObservers() const { return addedObservers_; }
  bool saveAchievementsOnThisFrame() const { return saveAchievementsOnThisFrame_; }

 protected:
  // Called by a record whose requirements are all met, after it set completed.
  virtual void AchievementCompleteCallback(AchievementProgress& achievementProgress);
  // Registers the record classes the saved list may hold; subclasses call the base first.
  virtual void RegisterProgressTypes();

  // The callbacks every record holds; they do nothing once this manager is destroyed.
  AchievementProgress::SaveCallback RecordSaveCallback();
  AchievementProgress::AchievementCompleteCallback RecordCompleteCallback();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  template <class TProgress>
  std::vector<std::shared_ptr<TProgress>> RecordsToBind(int achievementType) const {
    std::vector<std::shared_ptr<TProgress>> out;
    for (const auto& record : achievementSave.achievementProgresses) {
      if (!record || record->completed || !record->achievement) continue;
      if (record->achievement->achievementType() != achievementType) continue;
      if (auto typed = std::dynamic_pointer_cast<TProgress>(record)) out.push_back(std::move(typed));
    }
    return out;
  }

  void KeepUnreadableCopy();
  void DropDuplicateRecords();
  void RemoveOldAchievements();
  void WriteIfDue();

  bool initialLoad_ = false;
  bool addedObservers_ = false;
  bool saveAchievementsOnThisFrame_ = false;
  engine::FrameHookId endOfFrameHook_ = 0;
  bool hasEndOfFrameHook_ = false;
};

}  // namespace orvan
