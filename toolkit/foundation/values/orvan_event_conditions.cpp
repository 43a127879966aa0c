/*
 * Gates an event behind a list of conditions that is read afresh on every call.
 */
#include "toolkit/foundation/values/orvan_event_conditions.h"

namespace orvan {

void OrvanEventConditions::InvokeEvent() {
  for (const auto& condition : conditions)
    if (!condition || !condition->conditionMet()) return;
  Event.Invoke();
}

}  // namespace orvan
