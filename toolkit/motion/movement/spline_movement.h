#pragma once
// Spline_Movement: travels along an authored spline at `speed` world units per second, from
// its start to its end; target and offset are not used. Without a spline it logs and does
// nothing else.
#include <memory>

#include "platform/engine/math/spline.h"
#include "toolkit/motion/movement/movement_behaviour.h"

namespace orvan {

class Spline_Movement : public MovementBehaviour {
 public:
  engine::Routine Move(engine::Transform& target, engine::Vector3 offset, Callback onComplete = {}) override;
  engine::Routine Move(engine::Vector3 target, engine::Vector3 offset, Callback onComplete = {}) override;

  std::shared_ptr<engine::Spline> _movementSpline;
  float speed = 0.0f;

 private:
  engine::Routine Run(Callback onComplete);
};

}  // namespace orvan
