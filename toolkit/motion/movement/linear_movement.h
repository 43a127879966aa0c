#pragma once
// Linear_Movement: smooth damping along a straight line toward the goal (target + offset). It
// notes arrival (closer than endPointMargin) and ends one frame later. The point variant also
// ends once the duration estimated at the start has passed, arrived or not.
//
// A step with a frame time of 0 (time stands still) cannot damp any closer: the mover is put on
// its goal and counts as arrived, so a paused game never leaves it running for ever.
#include "toolkit/motion/movement/movement_behaviour.h"

namespace orvan {

class Linear_Movement : public MovementBehaviour {
 public:
  engine::Routine Move(engine::Transform& target, engine::Vector3 offset, Callback onComplete = {}) override;
  engine::Routine Move(engine::Vector3 target, engine::Vector3 offset, Callback onComplete = {}) override;

  float smoothTime = 0.135f;

 private:
  engine::Routine Run(engine::Ref<engine::Transform> target, engine::Vector3 point, engine::Vector3 offset,
                      bool toPoint, Callback onComplete);
};

}  // namespace orvan
