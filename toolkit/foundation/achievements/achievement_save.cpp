/*
 * Looks up a saved progress record by achievement id, passing over null entries in the list.
 */
#include "toolkit/foundation/achievements/achievement_save.h"

namespace orvan {

bool AchievementSave::HasAchievementProgress(const std::string& achievementID) const {
  std::shared_ptr<AchievementProgress> unused;
  return TryGetAchievementProgress(achievementID, unused);
}

bool AchievementSave::TryGetAchievementProgress(const std::string& achievementID,
                                                std::shared_ptr<AchievementProgress>& achievementProgress) const {
  for (const auto& entry : achievementProgresses) {
    if (entry && entry->achievementID == achievementID) {
      achievementProgress = entry;
      return true;
    }
  }
  // Clears the caller's pointer on a miss, so a record left from an earlier lookup can't be taken
  // for a result.
  achievementProgress.reset();
  return false;
}

}  // namespace orvan
