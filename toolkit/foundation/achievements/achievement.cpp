#include "toolkit/foundation/achievements/achievement.h"

#include "platform/engine/base/log.h"
#include "toolkit/foundation/achievements/achievement_progress.h"

namespace orvan {

void Achievement::Complete() { RaiseOnComplete(); }

void Achievement::UnComplete() { engine::Log::Warning("Achievement can't be Uncompleted"); }

bool Achievement::IsComplete() {
  const auto progress = achievementProgress_.lock();
  return progress && progress->completed;
}

void Achievement::LoadProgress(const std::shared_ptr<AchievementProgress>& achievementProgress) {
  achievementProgress_ = achievementProgress;
}

}  // namespace orvan
