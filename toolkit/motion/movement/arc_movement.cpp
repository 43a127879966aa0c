/*
 * Runs a move as a per-frame routine that adds a sine bow to a straight advance. Both Move
 * overloads lead into Run, which records the start, lets BeginArc choose the arc and then places
 * the object through PositionAt until it is near the goal. Start position, start time and arc size
 * live on the component, so overlapping moves on one mover would share them.
 */
#include "toolkit/motion/movement/arc_movement.h"

#include <cmath>

#include "platform/engine/data/random.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"

namespace orvan {

using engine::Vector3;

engine::Routine ArcMoverBase::Move(engine::Transform& target, Vector3 offset, Callback onComplete) {
  return Run(engine::Ref<engine::Transform>(&target), Vector3::Zero(), offset, false, std::move(onComplete));
}

engine::Routine ArcMoverBase::Move(Vector3 target, Vector3 offset, Callback onComplete) {
  return Run({}, target, offset, true, std::move(onComplete));
}

Vector3 ArcMoverBase::PositionAt(Vector3 goal, float t) const {
  const float clamped = engine::Clamp01(t);
  // For a goal 10 away on x and a height of 4, t = 0.5 gives x 5 and y 4; at t = 1 the sine is
  // back at about zero, which lands the object on the goal.
  return _startPos + (goal - _startPos) * clamped + ArcSize() * std::sin(engine::Pi * clamped);
}

engine::Routine ArcMoverBase::Run(engine::Ref<engine::Transform> target, Vector3 point, Vector3 offset,
                                  bool toPoint, Callback onComplete) {
  const engine::Ref<ArcMoverBase> self(this);
  const Vector3 used = UsesOffset() ? offset : Vector3::Zero();
  Vector3 lastSeen;
  // Evaluated anew in every step, so a target transform is followed as it moves.
  auto goal = [&] { return toPoint ? _targetPosition : TargetPosition(target, lastSeen) + used; };

  SetIsMoving(true);
  if (toPoint) _targetPosition = point + used;
  onMovementStart.Invoke();
  // A start listener may have destroyed this mover; its members must not be touched after that.
  if (!self) co_return;
  _startPos = transform().position();
  _startTime = engine::Time::time();
  // Has to come after _startPos is set, since RandomArcCurve_Movement compares the goal with it.
  BeginArc(goal());
  complete = false;

  for (;;) {
    const Vector3 now = goal();
    Vector3 position = now;
    if (duration > 0.0f) position = PositionAt(now, static_cast<float>((engine::Time::time() - _startTime) / duration));
    transform().SetPosition(position);
    if (Vector3::Distance(position, now) <= endPointMargin) {
      complete = true;
      EndMove(onComplete);
      co_return;
    }
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

void RandomArc_Movement::BeginArc(Vector3 goalAtStart) {
  (void)goalAtStart;
  engine::Random& random = engine::Random::Shared();
  _randomHeight = random.Range(arcRangeMin.y, arcRangeMax.y);
  _randomWidth = random.Range(arcRangeMin.x, arcRangeMax.x);
  _randomDepth = random.Range(arcRangeMin.z, arcRangeMax.z);
}

void RandomArcCurve_Movement::BeginArc(Vector3 goalAtStart) {
  RandomArc_Movement::BeginArc(goalAtStart);
  if (_invertXArcBasedOnTarget && goalAtStart.x > _startPos.x) _randomWidth = -_randomWidth;
}

Vector3 RandomArcCurve_Movement::PositionAt(Vector3 goal, float t) const {
  // The curve must end close to 1, or the object stays outside endPointMargin and the routine
  // keeps running.
  const float advance = engine::Clamp01(_moveCurve.Evaluate(t));
  return _startPos + (goal - _startPos) * advance + ArcSize() * std::sin(engine::Pi * engine::Clamp01(t));
}

}  // namespace orvan
