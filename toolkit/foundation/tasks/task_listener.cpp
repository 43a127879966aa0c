/*
 * Forwards one task's events while the component is enabled, and separately checks once, on the
 * first frame, whether that task was already complete.
 */
#include "toolkit/foundation/tasks/task_listener.h"

#include "toolkit/foundation/achievements/achievement_manager.h"

namespace orvan {

bool TaskListener::IsComplete() {
  if (taskObject.empty()) return true;
  return task_ && task_->IsComplete();
}

void TaskListener::OnEnable() {
  if (!task_) return;
  // Kept apart from task_ so that OnDisable removes the ids from the very task that issued them.
  connected_ = task_;
  completeId_ = connected_->AddOnComplete([this] { TaskCompleted(); });
  unCompleteId_ = connected_->AddOnUnComplete([this] { UnComplete(); });
}

void TaskListener::OnDisable() {
  if (connected_) {
    connected_->RemoveOnComplete(completeId_);
    connected_->RemoveOnUnComplete(unCompleteId_);
  }
  connected_ = TaskRef();
}

void TaskListener::TaskCompleted() {
  if (useEvents) onPlayComplete.Invoke();
  Complete();
}

engine::Routine TaskListener::FirstFrame() {
  if (!useEvents) co_return;
  co_await engine::WaitUntil([] { return *AchievementManager::loadedAchievements; });
  if (task_ && task_->IsComplete()) onLoadComplete.Invoke();
}

}  // namespace orvan
