#pragma once
// TaskListener: relays one task's completion to scene event lists, and is a task itself.
//
// While enabled it follows the task: a completion invokes onPlayComplete (with useEvents) and
// raises its own OnComplete; an un-completion raises its own OnUnComplete. On its first frame,
// with useEvents, it waits until the achievements are loaded and then invokes onLoadComplete
// when the task is already complete (a task finished in an earlier run).
#include "platform/engine/core.h"
#include "toolkit/foundation/tasks/itask.h"
#include "toolkit/foundation/tasks/task_reference.h"

namespace orvan {

class TaskListener : public engine::Component, public ITask {
 public:
  // Authored; resolved into task() when the component wakes.
  TaskObject taskObject;
  bool useEvents = true;
  engine::Event<> onPlayComplete;
  engine::Event<> onLoadComplete;

  const TaskRef& task() const { return task_; }

  // Only raise the listener's own events.
  void Complete() override { RaiseOnComplete(); }
  void UnComplete() override { RaiseOnUnComplete(); }
  // True when nothing is authored, otherwise the task's state.
  bool IsComplete() override;

 protected:
  void Awake() override { task_ = taskObject.Resolve(); }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { StartRoutine(FirstFrame()); }

 private:
  engine::Routine FirstFrame();
  void TaskCompleted();

  TaskRef task_;
  TaskRef connected_;
  engine::SubscriptionId completeId_ = 0;
  engine::SubscriptionId unCompleteId_ = 0;
};

}  // namespace orvan
