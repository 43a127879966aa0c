#pragma once
// One wish to change the game speed: a multiplier that fades in, holds and fades back to 1.
//
// Every step takes `now` in seconds on the unscaled clock, so the fades keep running while the
// game itself is slowed down or paused by the very wishes being mixed.
#include <string>

namespace orvan {

class TimeBehaviour {
 public:
  enum class State { FadingIn = 0, Holding = 1, FadingOut = 2, Done = 3 };

  float targetMultiplier = 1.0f;
  float currentMultiplier = 1.0f;
  float startMultiplier = 1.0f;
  float transitionDuration = 0.0f;
  float transitionDurationBack = 0.0f;
  float timeSpan = 0.0f;
  double startTime = 0.0;  // double: an unscaled clock that runs for hours keeps its resolution
  std::string id;
  State state = State::FadingIn;
  bool manualReset = false;

  // Fills the wish and starts it. A negative or NaN multiplier counts as 0 (a pause): the
  // engine has no use for a negative speed.
  void NewTimeBehaviour(std::string identifier, float timeMultiplier, float fadeIn, float fadeOut,
                        float span, double now);
  // Starts the wish from multiplier 1 at `now`.
  void SetTimeBehaviour(std::string identifier, double now);
  // Starts (or restarts) the fade back to 1 from the current value.
  void ResetToNormal(double now);
  // One frame's step.
  void UpdateTime(double now);
};

}  // namespace orvan
