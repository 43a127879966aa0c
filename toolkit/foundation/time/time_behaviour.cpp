#include "toolkit/foundation/time/time_behaviour.h"

#include <algorithm>
#include <utility>

namespace orvan {

namespace {

// Progress of a fade; a fade of no length (or a negative one) is complete at once.
float Progress(double now, double start, float duration) {
  if (!(duration > 0.0f)) return 1.0f;
  return std::clamp(static_cast<float>((now - start) / duration), 0.0f, 1.0f);
}

}  // namespace

void TimeBehaviour::NewTimeBehaviour(std::string identifier, float timeMultiplier, float fadeIn,
                                     float fadeOut, float span, double now) {
  targetMultiplier = timeMultiplier >= 0.0f ? timeMultiplier : 0.0f;
  transitionDuration = fadeIn;
  transitionDurationBack = fadeOut;
  timeSpan = span;
  SetTimeBehaviour(std::move(identifier), now);
}

void TimeBehaviour::SetTimeBehaviour(std::string identifier, double now) {
  id = std::move(identifier);
  startTime = now;
  if (timeSpan > 0.0f) {
    // The hold is measured from the start of the wish, so it can never end inside the fade-in.
    timeSpan = std::max(timeSpan, transitionDuration);
    manualReset = false;
  } else {
    manualReset = true;
    timeSpan = 0.0f;
  }
  state = State::FadingIn;
  currentMultiplier = startMultiplier = 1.0f;
}

void TimeBehaviour::ResetToNormal(double now) {
  startMultiplier = currentMultiplier;
  targetMultiplier = 1.0f;
  startTime = now;
  state = State::FadingOut;
}

void TimeBehaviour::UpdateTime(double now) {
  switch (state) {
    case State::FadingIn: {
      const float f = Progress(now, startTime, transitionDuration);
      currentMultiplier = startMultiplier + (targetMultiplier - startMultiplier) * f;
      if (f >= 1.0f) state = State::Holding;
      break;
    }
    case State::Holding:
      if (!manualReset && (now - startTime) / timeSpan >= 1.0f) ResetToNormal(now);
      break;
    case State::FadingOut: {
      const float f = Progress(now, startTime, transitionDurationBack);
      currentMultiplier = startMultiplier + (1.0f - startMultiplier) * f;
      if (f >= 1.0f) state = State::Done;
      break;
    }
    case State::Done:
      break;
  }
}

}  // namespace orvan
