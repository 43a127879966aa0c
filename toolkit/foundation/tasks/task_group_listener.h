#pragma once
// TaskGroupListener: relays the completion of a whole group of tasks, and is a task itself.
//
// When any task completes and every task is complete, it invokes onPlayComplete (with
// useEvents) and raises its own OnComplete; when any task un-completes and not every task is
// complete, it raises OnUnComplete. It subscribes on its first frame (and on every later
// enable), and on that first frame, with useEvents, waits until the achievements are loaded and
// invokes onLoadComplete when every task is already complete.
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/foundation/tasks/itask.h"
#include "toolkit/foundation/tasks/task_reference.h"

namespace orvan {

class TaskGroupListener : public engine::Component, public ITask {
 public:
  std::vector<TaskObject> taskObjects;
  bool useEvents = true;
  engine::Event<> onPlayComplete;
  engine::Event<> onLoadComplete;

  const std::vector<TaskRef>& tasks() const { return tasks_; }
  bool initiated() const { return initiated_; }
  bool subscribed() const { return subscribed_; }

  void Complete() override { RaiseOnComplete(); }
  void UnComplete() override { RaiseOnUnComplete(); }
  // Every task complete; an empty group is complete.
  bool IsComplete() override;

  // Rebuilds tasks() from taskObjects.
  void SetTasks();
  // Replaces the authored tasks, keeping the subscription up to date.
  void SetTaskObjects(std::vector<TaskObject> objects);

 protected:
  void Awake() override { SetTasks(); }
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void Start() override { StartRoutine(FirstFrame()); }

 private:
  struct Subscription {
    TaskRef task;
    engine::SubscriptionId complete;
    engine::SubscriptionId unComplete;
  };

  engine::Routine FirstFrame();
  void Subscribe();
  void Unsubscribe();
  void AnyCompleted();
  void AnyUnCompleted();

  std::vector<TaskRef> tasks_;
  std::vector<Subscription> subscriptions_;
  bool initiated_ = false;
  bool subscribed_ = false;
};

}  // namespace orvan
