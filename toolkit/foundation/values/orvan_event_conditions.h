#pragma once
// Fires an editor-bound event only when all of its conditions are met.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "toolkit/foundation/values/condition.h"

namespace orvan {

class OrvanEventConditions : public engine::Component {
 public:
  // Tested in order; a missing entry counts as not met.
  std::vector<std::shared_ptr<ICondition>> conditions;
  engine::Event<> Event;

  // Tests the conditions in order, stopping at the first unmet one (later ones are not read),
  // and fires the event when all are met (or there are none).
  void InvokeEvent();
};

}  // namespace orvan
