#include "toolkit/motion/movement/spline_movement.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/time.h"

namespace orvan {

engine::Routine Spline_Movement::Move(engine::Transform& target, engine::Vector3 offset, Callback onComplete) {
  (void)target;
  (void)offset;
  return Run(std::move(onComplete));
}

engine::Routine Spline_Movement::Move(engine::Vector3 target, engine::Vector3 offset, Callback onComplete) {
  (void)target;
  (void)offset;
  return Run(std::move(onComplete));
}

engine::Routine Spline_Movement::Run(Callback onComplete) {
  if (!_movementSpline) {
    engine::Log::Info("_movementSpline undefined");
    co_return;
  }
  const engine::Ref<Spline_Movement> self(this);
  const std::shared_ptr<engine::Spline> spline = _movementSpline;
  SetIsMoving(true);
  onMovementStart.Invoke();
  if (!self) co_return;
  complete = false;
  float progress = 0.0f;
  for (;;) {
    const float length = spline->Length();
    // A spline of no length is already travelled, and a mover without speed would never get
    // anywhere: it ends on the last point at once.
    progress = length > 0.0f && speed > 0.0f ? std::min(1.0f, progress + speed * engine::Time::deltaTime() / length) : 1.0f;
    transform().SetPosition(spline->EvaluatePosition(progress));
    if (progress >= 1.0f) {
      complete = true;
      EndMove(onComplete);
      co_return;
    }
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

}  // namespace orvan
