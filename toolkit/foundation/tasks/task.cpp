/*
 * Keeps a task's completion flag in step with its saved record and notifies listeners.
 */
#include "toolkit/foundation/tasks/task.h"

namespace orvan {

void Task::Complete() {
  taskSave_._completed = true;
  SaveTask();
  RaiseOnComplete();
}

void Task::UnComplete() {
  // Asked before the flag is cleared, and through IsComplete so that a record not yet loaded is
  // read first.
  const bool wasComplete = IsComplete();
  taskSave_._completed = false;
  SaveTask();
  if (wasComplete) RaiseOnUnComplete();
}

bool Task::IsComplete() {
  if (!hasLoaded_) LoadTask();
  return taskSave_._completed;
}

void Task::LoadTask() {
  if (!Load().loadSuccess) taskSave_._completed = false;
  hasLoaded_ = true;
}

void Task::ResetLoad() {
  hasLoaded_ = false;
  LoadTask();
}

}  // namespace orvan
