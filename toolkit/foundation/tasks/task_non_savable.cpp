/*
 * Changes the flag before raising, so a handler that queries or calls back sees the new state.
 */
#include "toolkit/foundation/tasks/task_non_savable.h"

namespace orvan {

void Task_NonSavable::Complete() {
  if (complete_) return;
  complete_ = true;
  RaiseOnComplete();
}

void Task_NonSavable::UnComplete() {
  if (!complete_) return;
  complete_ = false;
  RaiseOnUnComplete();
}

}  // namespace orvan
