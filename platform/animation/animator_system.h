// The per-world list of active animators and the frame hook that ticks them.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace engine::animation {

class Animator;

class AnimatorSystem {
 public:
  // The current world's system, created (with its frame hook) on first use.
  static AnimatorSystem& Current();

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  void TickAll();

  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine::animation
