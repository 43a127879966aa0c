#pragma once
// Task_NonSavable: an in-memory task asset; its state lasts for the run.
#include <string>

#include "toolkit/foundation/tasks/itask.h"

namespace orvan {

class Task_NonSavable : public ITask {
 public:
  std::string achievementName;
  std::string description;

  const std::string& id() const { return achievementName; }

  // Nothing when already complete; else sets the flag and raises OnComplete.
  void Complete() override;
  // When complete: clears the flag, then raises OnUnComplete.
  void UnComplete() override;
  bool IsComplete() override { return complete_; }

 private:
  bool complete_ = false;
};

}  // namespace orvan
