#pragma once
// Conditions: objects that answer whether they are met. They guard scene loads and editor events.
#include <memory>

#include "toolkit/foundation/values/shared_values.h"

namespace orvan {

class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual bool conditionMet() const = 0;
};

// Met while a shared flag has the required value; follows every change of the flag at once.
class BoolCondition final : public ICondition {
 public:
  BoolCondition(std::shared_ptr<SharedBoolValuesSO> flag, bool required)
      : valueSo(std::move(flag)), requiredValue(required) {}

  // A condition without its flag is never met.
  bool conditionMet() const override { return valueSo && valueSo->BoolValue() == requiredValue; }

  std::shared_ptr<SharedBoolValuesSO> valueSo;
  bool requiredValue;
};

}  // namespace orvan
