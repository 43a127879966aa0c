#pragma once
// BaseManager: a long-lived service under the persistent root, started in two steps.
#include "platform/engine/core.h"

namespace orvan {

class BaseManager : public engine::Component {
 public:
  // The immediate step: runs while the root wakes, in hierarchy order.
  virtual void AwakeInit() = 0;
  // The start step: a routine; the root runs these one after another, each to its end.
  virtual engine::Routine StartInit() = 0;
};

}  // namespace orvan
