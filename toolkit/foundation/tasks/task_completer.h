#pragma once
// TaskCompleter: completes one task on request (for buttons wired in the scene).
#include "platform/engine/core.h"
#include "toolkit/foundation/tasks/task_reference.h"

namespace orvan {

class TaskCompleter : public engine::Component {
 public:
  TaskObject taskObject;

  const TaskRef& task() const { return task_; }
  bool IsComplete() const { return task_ && task_->IsComplete(); }
  // Completes the task unless it is complete already.
  void CompleteTask() {
    if (task_ && !task_->IsComplete()) task_->Complete();
  }

 protected:
  void Awake() override { task_ = taskObject.Resolve(); }

 private:
  TaskRef task_;
};

}  // namespace orvan
