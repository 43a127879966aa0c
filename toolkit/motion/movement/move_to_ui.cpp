/*
 * One coroutine runs the whole flight: optional bounce, optional delay, then a frame-by-frame loop
 * that feeds the mover a fresh goal until it reports complete. Goal turns the element's position
 * into a world position on each pass.
 */
#include "toolkit/motion/movement/move_to_ui.h"

#include "platform/tween/tween.h"
#include "toolkit/foundation/screen/game_tools.h"

namespace orvan {

using engine::Vector3;

void MoveToUI::MoveToUITarget(engine::Transform& newTarget) {
  target = &newTarget;
  StartRoutine(MoveToUITargetSequence());
}

void MoveToUI::SetTrailEmitting(bool on) {
  if (hasTrailRenderer && trail) trail->emitting = on;
}

Vector3 MoveToUI::Goal(Vector3 targetPosition) const {
  switch (uiMode) {
    case UIMode::ScreenSpaceOverlay:
    case UIMode::ScreenSpaceCamera:  // screen-space canvases of either kind measure in pixels
      return GameTools::GetWorldPositionOnPlane(targetPosition, transform().position().z);
    case UIMode::WorldSpace:
      return GameTools::GetWorldPositionOnPlaneViaCamera_UIWorldPosition(targetPosition, transform());
  }
  return Vector3::Zero();
}

engine::Routine MoveToUI::MoveToUITargetSequence() {
  Vector3 p = transform().position();
  // Read before the waits, so a target destroyed during them still leaves a goal.
  Vector3 lastKnown = target ? target->position() : Vector3::Zero();
  if (bounceAtStart) {
    p.y += bounceHeight;
    engine::tween::Move(transform(), p, bounceDuration).SetEase(engine::tween::Ease::OutQuad);
  }
  SetTrailEmitting(true);
  if (bounceAtStart) {
    co_await engine::WaitForSeconds(bounceDuration);
    // With a bounceHeight of 1.6 and a bounceDuration of 0.35, an object at y 0 rises to 1.6, then
    // settles at 0.96 in 0.2625 seconds.
    p.y += -kSettleDrop * bounceHeight;
    engine::tween::Move(transform(), p, kSettleTime * bounceDuration).SetEase(engine::tween::Ease::OutQuad);
    co_await engine::WaitForSeconds(kSettleTime * bounceDuration);
  }
  if (movementDelay > 0.0f) co_await engine::WaitForSeconds(movementDelay);

  if (target) lastKnown = target->position();
  // With Linear_Movement, starting the move clears complete in the same call, so the loop below
  // does not read a value left from an earlier flight.
  if (movement) StartRoutine(movement->Move(Goal(lastKnown), Vector3::Zero()));
  for (;;) {
    if (!movement || movement->complete) {
      SetTrailEmitting(false);
      moveComplete.Invoke();
      co_return;
    }
    if (target) lastKnown = target->position();
    movement->UpdatePosition(Goal(lastKnown));
    co_await engine::NextFrame();
  }
}

}  // namespace orvan
