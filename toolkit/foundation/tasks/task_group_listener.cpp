/*
 * Treats a list of tasks as one, calling its own Complete or UnComplete when a member's event
 * changes or confirms the combined state. SetTasks resolves the authored objects, and the handlers
 * go onto those resolved tasks. Subscribing happens in FirstFrame, on later enables and after the
 * list is replaced.
 */
#include "toolkit/foundation/tasks/task_group_listener.h"

#include <algorithm>

#include "toolkit/foundation/achievements/achievement_manager.h"

namespace orvan {

bool TaskGroupListener::IsComplete() {
  // One unresolved entry keeps the group incomplete, while an empty list counts as complete.
  return std::all_of(tasks_.begin(), tasks_.end(), [](const TaskRef& task) { return task && task->IsComplete(); });
}

void TaskGroupListener::SetTasks() {
  tasks_.clear();
  for (const auto& object : taskObjects) tasks_.push_back(object.Resolve());
}

void TaskGroupListener::SetTaskObjects(std::vector<TaskObject> objects) {
  // Comes first so the old tasks lose their handlers; it also clears the flag that would make
  // Subscribe return early.
  Unsubscribe();
  taskObjects = std::move(objects);
  SetTasks();
  Subscribe();
}

void TaskGroupListener::OnEnable() {
  // Before FirstFrame has finished, subscribing is left to that routine.
  if (initiated_) Subscribe();
}

void TaskGroupListener::Subscribe() {
  if (subscribed_) return;
  for (const auto& task : tasks_) {
    if (!task) continue;
    subscriptions_.push_back({task, task->AddOnComplete([this] { AnyCompleted(); }),
                              task->AddOnUnComplete([this] { AnyUnCompleted(); })});
  }
  subscribed_ = true;
}

void TaskGroupListener::Unsubscribe() {
  for (const auto& s : subscriptions_) {
    if (!s.task) continue;
    s.task->RemoveOnComplete(s.complete);
    s.task->RemoveOnUnComplete(s.unComplete);
  }
  subscriptions_.clear();
  subscribed_ = false;
}

void TaskGroupListener::AnyCompleted() {
  if (!IsComplete()) return;
  if (useEvents) onPlayComplete.Invoke();
  Complete();
}

void TaskGroupListener::AnyUnCompleted() {
  if (!IsComplete()) UnComplete();
}

engine::Routine TaskGroupListener::FirstFrame() {
  Subscribe();
  if (useEvents) {
    // Tasks built on achievements need the loaded records to answer IsComplete. Subscribing
    // happened before this wait, so completions during it are still heard.
    co_await engine::WaitUntil([] { return *AchievementManager::loadedAchievements; });
    if (IsComplete()) onLoadComplete.Invoke();
  }
  initiated_ = true;
}

}  // namespace orvan
