/*
 * Each Update picks a destination from the target type, advances one Step toward it in world or
 * local space, and then tests the distance left. Both spaces share one damping velocity and one
 * threshold. The parent last set through SetParent is remembered, which keeps the object from
 * being attached again every frame.
 */
#include "game/meta/decor/move_to_target.h"

#include <limits>

#include "platform/engine/base/log.h"
#include "platform/engine/math/mathf.h"

namespace zorp {

void MoveToTarget::Start() {
  if (_parentToTargetTransformImmediately && _targetTransform) SetParent(_targetTransform.Get());
}

engine::Vector3 MoveToTarget::GetTargetPosition() const {
  return _targetTransform ? _targetTransform->position() : engine::Vector3{};
}

void MoveToTarget::SetParent(engine::Transform* parent) {
  transform().SetParent(parent, true);
  _parent = engine::Ref<engine::Transform>(parent);
}

void MoveToTarget::TargetReachedEvent() {
  // An object resting at its goal gets here every frame; with a maximum of 1, only the first call
  // reaches the listeners.
  if (_targetReachedEventCalls >= _maxTargetReachedEventCalls) return;
  OnTargetReached.Invoke();
  ++_targetReachedEventCalls;
}

engine::Vector3 MoveToTarget::Step(engine::Vector3 current, engine::Vector3 target) {
  const float dt = engine::Time::deltaTime();
  switch (_moveType) {
    // The speed is in units per second: 2 with a frame of 0.02 s moves at most 0.04 and never
    // overshoots.
    case MoveType::MoveTowards: return engine::Vector3::MoveTowards(current, target, _moveTowardsSpeed * dt);
    case MoveType::SmoothDamp:
      return engine::SmoothDamp(current, target, _smoothDampVelocity, _smoothDampSpeed,
                                std::numeric_limits<float>::infinity(), dt);
    // Here the speed sets a fraction of the remaining way: 5 with a frame of 0.02 s covers a
    // tenth, so the motion slows near the goal.
    case MoveType::Slerp: return engine::Vector3::Slerp(current, target, _slerpSpeed * dt);
  }
  return current;
}

void MoveToTarget::MoveWorld(engine::Vector3 target) {
  transform().SetPosition(Step(transform().position(), target));
  CheckReached(engine::Vector3::Distance(transform().position(), target));
}

void MoveToTarget::MoveLocal(engine::Vector3 target) {
  transform().SetLocalPosition(Step(transform().localPosition(), target));
  // This distance is in the parent's units, so under a parent scaled by 2 a threshold of 0.1 spans
  // 0.2 in the world.
  CheckReached(engine::Vector3::Distance(transform().localPosition(), target));
}

void MoveToTarget::CheckReached(float distance) {
  if (distance <= _targetReachedThreshold) TargetReachedEvent();
}

void MoveToTarget::Update() {
  if (!_canMove) return;
  // Catches a target assigned after Start. Once a parent is recorded, a later change of target
  // does not attach the object here.
  if (_parentToTargetTransformImmediately && !_parent && _targetTransform) SetParent(_targetTransform.Get());
  switch (_targetType) {
    case MoveTarget::TargetTransform: {
      if (!_targetTransform) {
        engine::Log::Info("Trying to move to Target Transform, but Target Transform is not assigned. (" +
                          gameObject().name() + ")");
        return;
      }
      if (!_parentToTargetTransformWhenReached) return;
      const engine::Vector3 target = _targetTransform->position();
      // With a threshold of 0.1, a distance of 0.3 takes a world step, while 0.08 attaches the
      // object and eases it to the local origin. The test runs every frame, so drifting out of
      // range brings back the world steps.
      if (engine::Vector3::Distance(transform().position(), target) <= _targetReachedThreshold) {
        if (_parent.Get() != _targetTransform.Get()) SetParent(_targetTransform.Get());
        MoveLocal({});
      } else {
        MoveWorld(target);
      }
      return;
    }
    case MoveTarget::TargetVector: MoveWorld(_targetVector); return;
    case MoveTarget::LocalVector: MoveLocal(_targetVector); return;
    case MoveTarget::LocalZero: MoveLocal({}); return;
  }
}

}  // namespace zorp
