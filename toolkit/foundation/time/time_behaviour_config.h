#pragma once
// The four numbers of one time-scale wish, as authored on a component or passed by a caller.
namespace orvan {

struct TimeBehaviourConfig {
  float targetMultiplier = 1.0f;
  float transitionDuration = 0.0f;      // fade-in, seconds
  float transitionDurationBack = 0.0f;  // fade-out, seconds
  float timeSpan = 0.0f;                // start of wish to start of fade-out; 0 holds until reset
};

}  // namespace orvan
