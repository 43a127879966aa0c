#pragma once
// MovementBehaviour: a mover that brings its own object to a goal over time. Move returns a
// routine for the caller to start on a component of its choice; starting it runs the move's
// start step and its first movement step in the same call, then one step per frame.
//
// At the end of a move the routine raises onMovementComplete, then calls the caller's
// onComplete, then clears IsMoving. A routine stopped early raises nothing and leaves IsMoving
// set. A mover destroyed while its routine runs ends the routine quietly.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace orvan {

class MovementBehaviour : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Moves toward a target that may move; its position is read again every step.
  virtual engine::Routine Move(engine::Transform& target, engine::Vector3 offset, Callback onComplete = {}) = 0;
  // Moves toward a point kept in _targetPosition (UpdatePosition replaces it while moving).
  virtual engine::Routine Move(engine::Vector3 target, engine::Vector3 offset, Callback onComplete = {}) = 0;

  void UpdatePosition(engine::Vector3 position) { _targetPosition = position; }
  bool IsMoving() const { return isMoving_; }
  void SetIsMoving(bool moving) { isMoving_ = moving; }

  // Authored.
  float duration = 0.0f;  // seconds of an arc move
  float endPointMargin = 0.05f;
  engine::Event<> onMovementStart;
  engine::Event<> onMovementComplete;

  engine::Vector3 _targetPosition;
  bool complete = false;  // set on arrival; MoveToUI polls it

 protected:
  // The end of every move, in the documented order.
  void EndMove(const Callback& onComplete);
  // The goal of a transform variant: the target's position, or the last one seen once the
  // target has gone away.
  static engine::Vector3 TargetPosition(const engine::Ref<engine::Transform>& target, engine::Vector3& lastSeen);

 private:
  bool isMoving_ = false;
};

}  // namespace orvan
