#pragma once
// Conditions on tasks: each comparison holds when its task's completion equals the expected value.
#include <vector>

#include "toolkit/foundation/tasks/task_reference.h"

namespace orvan {

struct TaskComparison {
  TaskObject taskObject;
  bool completedConditionValue = false;

  // None when nothing (or nothing that is a task) is authored.
  TaskRef task() const { return taskObject.Resolve(); }
  // An unresolvable reference never meets the condition.
  bool ConditionMet() const {
    const TaskRef t = task();
    return t && t->IsComplete() == completedConditionValue;
  }
};

struct TaskConditions {
  std::vector<TaskComparison> taskComparisons;

  // True with no comparisons; otherwise stops at the first that does not hold.
  bool AllConditionMet() const {
    for (const auto& comparison : taskComparisons)
      if (!comparison.ConditionMet()) return false;
    return true;
  }
};

}  // namespace orvan
