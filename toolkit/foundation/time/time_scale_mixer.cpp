/*
 * Keeps the wishes and averages their multipliers into one time scale. Adding or resetting a wish
 * only changes its state; Mix then advances each one, removes the finished and computes the value.
 * The menu wish lives in its own slot, guarded by a flag, and is stepped first because its state
 * decides the factor for the others.
 */
#include "toolkit/foundation/time/time_scale_mixer.h"

#include <cmath>

#include "platform/engine/data/guid.h"

namespace orvan {

namespace {

TimeBehaviour StartWish(const TimeBehaviourConfig& config, double now) {
  TimeBehaviour wish;
  wish.NewTimeBehaviour(engine::Guid::NewGuid(), config.targetMultiplier, config.transitionDuration,
                        config.transitionDurationBack, config.timeSpan, now);
  return wish;
}

}  // namespace

std::string TimeScaleMixer::AddTimeBehaviour(const TimeBehaviourConfig& config, double now) {
  timeBehaviours_.push_back(StartWish(config, now));
  return timeBehaviours_.back().id;
}

std::string TimeScaleMixer::AddMenuTimeBehaviour(const TimeBehaviourConfig& config, double now) {
  menuTimeBehaviour_ = StartWish(config, now);
  menuTimeIsActive_ = true;
  return menuTimeBehaviour_.id;
}

// An unknown id, such as one whose ordinary wish has already finished, changes nothing.
void TimeScaleMixer::ResetTime(const std::string& id, double now) {
  if (menuTimeIsActive_ && menuTimeBehaviour_.id == id) {
    menuTimeBehaviour_.ResetToNormal(now);
    return;
  }
  for (TimeBehaviour& wish : timeBehaviours_) {
    if (wish.id == id) {
      wish.ResetToNormal(now);
      return;
    }
  }
}

// A wish already fading out restarts its fade from its current value, so repeated calls can
// postpone its end.
void TimeScaleMixer::ResetAll(double now) {
  if (menuTimeIsActive_) menuTimeBehaviour_.ResetToNormal(now);
  for (TimeBehaviour& wish : timeBehaviours_) wish.ResetToNormal(now);
}

float TimeScaleMixer::Mix(double now) {
  float sum = 0.0f;
  float factor = 1.0f;
  int counted = 0;

  if (menuTimeIsActive_) {
    menuTimeBehaviour_.UpdateTime(now);
    sum += menuTimeBehaviour_.currentMultiplier;
    counted = 1;
    if (menuTimeBehaviour_.state == TimeBehaviour::State::Holding) factor = menuTimeBehaviour_.currentMultiplier;
    // A finished menu wish still counts in the frame it ends.
    if (menuTimeBehaviour_.state == TimeBehaviour::State::Done) menuTimeIsActive_ = false;
  }

  for (auto it = timeBehaviours_.begin(); it != timeBehaviours_.end();) {
    it->UpdateTime(now);
    if (it->state == TimeBehaviour::State::Done) {
      it = timeBehaviours_.erase(it);
    } else {
      sum += factor * it->currentMultiplier;
      ++it;
    }
  }

  // With a menu wish holding at 0.5 and one ordinary wish at 2, the sum is 0.5 + 0.5 * 2 = 1.5, n
  // is 2 and the result is 0.75.
  const int n = counted + static_cast<int>(timeBehaviours_.size());
  timeScale_ = n > 0 ? sum / static_cast<float>(n) : 1.0f;
  return std::isnan(timeScale_) ? 0.0f : timeScale_;
}

}  // namespace orvan
