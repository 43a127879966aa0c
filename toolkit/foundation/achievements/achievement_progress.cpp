/*
 * Holds what every kind of progress record shares: binding the achievement and callbacks, at
 * construction or after a read, and the guarded notices for completion and saving that derived
 * kinds call.
 */
#include "toolkit/foundation/achievements/achievement_progress.h"

#include "toolkit/foundation/achievements/achievement.h"

namespace orvan {

AchievementProgress::AchievementProgress(std::string achievementID_, std::shared_ptr<Achievement> achievement_,
                                         SaveCallback saveCallback_,
                                         AchievementCompleteCallback achievementCompleteCallback_)
    : achievement(std::move(achievement_)),
      achievementID(std::move(achievementID_)),
      saveCallback(std::move(saveCallback_)),
      achievementCompleteCallback(std::move(achievementCompleteCallback_)) {}

void AchievementProgress::LoadAchievementProgress(std::shared_ptr<Achievement> achievement_, SaveCallback saveCallback_,
                                                  AchievementCompleteCallback achievementCompleteCallback_) {
  achievement = std::move(achievement_);
  saveCallback = std::move(saveCallback_);
  achievementCompleteCallback = std::move(achievementCompleteCallback_);
}

void AchievementProgress::MarkCompleted() {
  // Set before the callback runs, so the handler receives a record that already reads as
  // completed. An empty callback is skipped, because calling an empty std::function throws
  // std::bad_function_call.
  completed = true;
  if (achievementCompleteCallback) achievementCompleteCallback(*this);
}

void AchievementProgress::RequestSave() {
  if (saveCallback) saveCallback();
}

}  // namespace orvan
