// Code attached to one state of an animator: told when the state is entered, on every frame
// while it is current, and when it is left.
#pragma once

#include <string>

namespace engine::animation {

class Animator;

struct StateInfo {
  const std::string& name;
  float normalizedTime;  // state time over clip length (1 = one play of the clip)
};

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const StateInfo& state) { (void)animator; (void)state; }
  // deltaTime is the frame's time (scaled, or unscaled for an unscaled animator), not
  // multiplied by the animator's speed: a behaviour can pause the animator with speed 0 and
  // still count time to resume it.
  virtual void OnStateUpdate(Animator& animator, const StateInfo& state, float deltaTime) {
    (void)animator; (void)state; (void)deltaTime;
  }
  virtual void OnStateExit(Animator& animator, const StateInfo& state) { (void)animator; (void)state; }
};

}  // namespace engine::animation
