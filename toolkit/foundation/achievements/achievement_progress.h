#pragma once
// AchievementProgress: the saved progress toward one achievement.
//
// Saved members: achievementID, completed, then the kind's own (a derived record extends
// Fields()). The achievement and the two callbacks are not saved: a record read from the file
// gets them back through LoadAchievementProgress.
//
// The update contract every kind follows: an update for a completed record is ignored; otherwise
// the kind changes its counter, calls saveCallback and then CheckComplete, which sets completed
// and calls achievementCompleteCallback(*this) once every requirement is met.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/data/json.h"
#include "toolkit/foundation/achievements/achievement_interfaces.h"

namespace orvan {

class Achievement;

class AchievementProgress {
 public:
  using SaveCallback = std::function<void()>;
  using AchievementCompleteCallback = std::function<void(AchievementProgress&)>;

  AchievementProgress() = default;
  AchievementProgress(std::string achievementID, std::shared_ptr<Achievement> achievement, SaveCallback saveCallback,
                      AchievementCompleteCallback achievementCompleteCallback);
  virtual ~AchievementProgress() = default;

  std::shared_ptr<Achievement> achievement;
  std::string achievementID;
  bool completed = false;
  SaveCallback saveCallback;
  AchievementCompleteCallback achievementCompleteCallback;

  // Re-attaches the unsaved references to a record read from the file; kinds extend it to
  // re-attach their requirements.
  virtual void LoadAchievementProgress(std::shared_ptr<Achievement> achievement, SaveCallback saveCallback,
                                       AchievementCompleteCallback achievementCompleteCallback);
  virtual void CheckComplete() = 0;
  virtual int RetrieveProgress(int requirementIndex) = 0;
  virtual const IAchievementCompletionRequirement* RetrieveRequirement(int requirementIndex) = 0;

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("achievementID", &AchievementProgress::achievementID),
                           engine::Field("completed", &AchievementProgress::completed));
  }

 protected:
  // For CheckComplete: sets completed and tells the manager.
  void MarkCompleted();
  // For updates: asks the manager for a write.
  void RequestSave();
};

}  // namespace orvan
