#pragma once
// Drives the mixer's menu slot from editor events.
#include <string>

#include "platform/engine/component.h"
#include "toolkit/foundation/time/time_behaviour_config.h"

namespace orvan {

class OrvanTimeBehaviour : public engine::Component {
 public:
  TimeBehaviourConfig timeBehaviour;

  // Starts the authored wish in the menu slot, replacing any menu wish there.
  void PlayTimeBehaviour();
  // Fades out the menu wish this component started last.
  void ResetTimeBehaviour();

  const std::string& id() const { return id_; }

 private:
  std::string id_;
};

}  // namespace orvan
