#pragma once
// Mixes every time-scale wish into one value per frame.
//
// The result is the plain average of the menu wish and the ordinary wishes; while the menu wish
// holds, the ordinary ones are also multiplied by its value (a paused menu pauses everything).
// Pure logic: the caller supplies `now` on the unscaled clock and applies the result.
#include <string>
#include <vector>

#include "toolkit/foundation/time/time_behaviour.h"
#include "toolkit/foundation/time/time_behaviour_config.h"

namespace orvan {

class TimeScaleMixer {
 public:
  // Starts an ordinary wish; returns its new identifier.
  std::string AddTimeBehaviour(const TimeBehaviourConfig& config, double now);
  // Starts a wish in the menu slot, dropping the previous menu wish at once (no fade-out).
  std::string AddMenuTimeBehaviour(const TimeBehaviourConfig& config, double now);
  // Fades out the active menu wish with this id, else the first ordinary wish with it.
  void ResetTime(const std::string& id, double now);
  // Fades out the active menu wish and every ordinary wish.
  void ResetAll(double now);

  // Steps every wish, drops finished ones and returns the value for the engine's time scale
  // (0 when the mix is not a number).
  float Mix(double now);

  // The mixed value of the last frame (1 before the first).
  float TimeScale() const { return timeScale_; }
  const std::vector<TimeBehaviour>& TimeBehaviours() const { return timeBehaviours_; }
  bool MenuTimeIsActive() const { return menuTimeIsActive_; }
  const TimeBehaviour& MenuTimeBehaviour() const { return menuTimeBehaviour_; }

 private:
  std::vector<TimeBehaviour> timeBehaviours_;
  TimeBehaviour menuTimeBehaviour_;
  bool menuTimeIsActive_ = false;
  float timeScale_ = 1.0f;
};

}  // namespace orvan
