/*
 * Closes a move and supplies target positions for the movers that call it.
 */
#include "toolkit/motion/movement/movement_behaviour.h"

namespace orvan {

void MovementBehaviour::EndMove(const Callback& onComplete) {
  onMovementComplete.Invoke();
  if (onComplete) onComplete();
  // Cleared last, so IsMoving still reads true inside both callbacks.
  isMoving_ = false;
}

engine::Vector3 MovementBehaviour::TargetPosition(const engine::Ref<engine::Transform>& target,
                                                  engine::Vector3& lastSeen) {
  if (target) lastSeen = target->position();
  return lastSeen;
}

}  // namespace orvan
