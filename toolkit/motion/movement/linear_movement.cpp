/*
 * Both Move overloads hand over to the coroutine Run, which raises the start event and then takes
 * one damped step per frame toward a goal worked out afresh on each pass. Arrival sets complete,
 * and the next pass sees it and calls EndMove.
 */
#include "toolkit/motion/movement/linear_movement.h"

#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "toolkit/foundation/screen/game_tools.h"

namespace orvan {

using engine::Vector3;

engine::Routine Linear_Movement::Move(engine::Transform& target, Vector3 offset, Callback onComplete) {
  return Run(engine::Ref<engine::Transform>(&target), Vector3::Zero(), offset, false, std::move(onComplete));
}

engine::Routine Linear_Movement::Move(Vector3 target, Vector3 offset, Callback onComplete) {
  return Run({}, target, offset, true, std::move(onComplete));
}

engine::Routine Linear_Movement::Run(engine::Ref<engine::Transform> target, Vector3 point, Vector3 offset,
                                     bool toPoint, Callback onComplete) {
  const engine::Ref<Linear_Movement> self(this);
  Vector3 lastSeen;
  auto goal = [&] { return (toPoint ? _targetPosition : TargetPosition(target, lastSeen)) + offset; };

  SetIsMoving(true);
  // Stored before the start event, so a listener that calls UpdatePosition is not overwritten.
  if (toPoint) _targetPosition = point;
  onMovementStart.Invoke();
  if (!self) co_return;
  float elapsed = 0.0f;
  Vector3 velocity;
  complete = false;
  // Estimated once from the first goal; a later UpdatePosition moves the goal but does not extend
  // this limit.
  duration = GameTools::CalculateDurationToTarget(goal(), smoothTime, endPointMargin, transform());

  for (;;) {
    if (complete) {
      EndMove(onComplete);
      co_return;
    }
    const Vector3 now = goal();
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) {
      transform().SetPosition(now);
      complete = true;
    } else {
      const Vector3 position =
          engine::SmoothDamp(transform().position(), now, velocity, smoothTime, engine::Infinity, dt);
      transform().SetPosition(position);
      elapsed += dt;
      if (Vector3::Distance(position, now) < endPointMargin || (toPoint && elapsed >= duration)) complete = true;
    }
    co_await engine::NextFrame();
    // The mover may be destroyed during the wait, and the next pass would touch its members.
    if (!self) co_return;
  }
}

}  // namespace orvan
