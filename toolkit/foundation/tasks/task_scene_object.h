#pragma once
// TaskSceneObject: an in-memory task that lives on a scene object; its state lasts for the scene.
#include "platform/engine/core.h"
#include "toolkit/foundation/tasks/itask.h"

namespace orvan {

class TaskSceneObject : public engine::Component, public ITask {
 public:
  bool isComplete = false;

  // Sets the flag and raises OnComplete, also when already complete.
  void Complete() override {
    isComplete = true;
    RaiseOnComplete();
  }
  // When complete: clears the flag, then raises OnUnComplete.
  void UnComplete() override {
    if (!isComplete) return;
    isComplete = false;
    RaiseOnUnComplete();
  }
  bool IsComplete() override { return isComplete; }
};

}  // namespace orvan
