#include "toolkit/foundation/tasks/task_achievement_group.h"

#include <algorithm>

namespace orvan {

void TaskAchievementGroup::LoadTask() {
  if (hasLoaded()) return;
  Disconnect();
  for (const auto& achievement : achievements)
    if (achievement) subscriptions_.emplace_back(achievement, achievement->AddOnComplete([this] { CompleteWhenAllAre(); }));
  Task::LoadTask();
  // Achievements completed before the group listened would otherwise never complete it.
  if (AllAchievementsComplete()) {
    if (!taskSave()._completed) Complete();
    Disconnect();
  }
}

// Completion comes from the achievements: a group listing none never completes by itself.
bool TaskAchievementGroup::AllAchievementsComplete() const {
  return !achievements.empty() && std::all_of(achievements.begin(), achievements.end(),
                     [](const std::shared_ptr<Achievement>& a) { return a && a->IsComplete(); });
}

void TaskAchievementGroup::CompleteWhenAllAre() {
  if (!AllAchievementsComplete()) return;
  Complete();
  Disconnect();
}

void TaskAchievementGroup::Disconnect() {
  for (const auto& [achievement, id] : subscriptions_)
    if (const auto a = achievement.lock()) a->RemoveOnComplete(id);
  subscriptions_.clear();
}

}  // namespace orvan
