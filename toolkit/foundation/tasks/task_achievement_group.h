#pragma once
// TaskAchievementGroup: a savable task that completes once every listed achievement is complete.
//
// It starts listening the first time it loads (the first IsComplete, or ResetLoad); the
// achievements must have their records linked by then. If they are all complete already when it
// connects, it completes at once; once complete it stops listening. A group listing no
// achievement never completes by itself.
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/foundation/achievements/achievement.h"
#include "toolkit/foundation/tasks/task.h"

namespace orvan {

class TaskAchievementGroup : public Task {
 public:
  std::vector<std::shared_ptr<Achievement>> achievements;

  ~TaskAchievementGroup() override { Disconnect(); }

  void LoadTask() override;
  bool listening() const { return !subscriptions_.empty(); }

 private:
  bool AllAchievementsComplete() const;
  void CompleteWhenAllAre();
  void Disconnect();

  std::vector<std::pair<std::weak_ptr<Achievement>, engine::SubscriptionId>> subscriptions_;
};

}  // namespace orvan
