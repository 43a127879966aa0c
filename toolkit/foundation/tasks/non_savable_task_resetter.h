#pragma once
// NonSavableTaskResetter: when created, un-completes every listed in-memory task (raising
// OnUnComplete for those that were complete).
#include <memory>
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/foundation/tasks/task_non_savable.h"

namespace orvan {

class NonSavableTaskResetter : public engine::Component {
 public:
  std::vector<std::shared_ptr<Task_NonSavable>> tasks;

 protected:
  void Awake() override {
    for (const auto& task : tasks)
      if (task) task->UnComplete();
  }
};

}  // namespace orvan
