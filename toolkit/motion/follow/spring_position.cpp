/*
 * Moves an object on damped springs toward a goal built from a target's position. Update and
 * LateUpdate both check _updateType, so just one of them advances the springs in a frame. A step
 * changes the stored position and velocity, then the transform is written from the stored
 * position, so a move made directly on the transform lasts only until the next write.
 */
#include "toolkit/motion/follow/spring_position.h"

#include "platform/engine/time.h"

namespace orvan {

// The coefficients depend on the frame time, so they are worked out again before the motion is
// updated. The caller keeps current and velocity between frames; both are changed in place.
void SpringAxes::Step(float deltaTime, float frequency, float damping, engine::Vector3& current,
                      engine::Vector3& velocity, engine::Vector3 goal) {
  SpringUtils::CalcDampedSpringMotionParams(x, deltaTime, frequency, damping);
  SpringUtils::CalcDampedSpringMotionParams(y, deltaTime, frequency, damping);
  SpringUtils::CalcDampedSpringMotionParams(z, deltaTime, frequency, damping);
  SpringUtils::UpdateDampedSpringMotion(current.x, velocity.x, goal.x, x);
  SpringUtils::UpdateDampedSpringMotion(current.y, velocity.y, goal.y, y);
  SpringUtils::UpdateDampedSpringMotion(current.z, velocity.z, goal.z, z);
}

// ---- SpringPosition ----

void SpringPosition::Update() {
  if (_updateType == UpdateType::Update) StepSpring();
}

void SpringPosition::LateUpdate() {
  if (_updateType == UpdateType::LateUpdate) StepSpring();
}

void SpringPosition::StepSpring() {
  if (_target)
    springs_.Step(engine::Time::deltaTime(), _frequencyPos, _dampingPos, _currentPos, _velocityPos,
                  _target->position() + _offset);
  // Without a target the object stays where the springs left it.
  transform().SetPosition(_currentPos);
}

void SpringPosition::ResetCurrentPosition() {
  // Without a target the velocity and position are both kept.
  if (!_target) return;
  _velocityPos = engine::Vector3::Zero();
  _currentPos = _target->position() + _offset;
  transform().SetPosition(_currentPos);
}

// ---- SpringLocalPosition ----

void SpringLocalPosition::Awake() {
  if (!target) target = transform().parent();
  // Taken once, relative to the object's parent, even when target is some other transform.
  localPositionOffset_ = transform().localPosition();
  if (target) _currentPos = target->position();
  springs_ = SpringAxes{};
}

void SpringLocalPosition::Update() {
  if (_updateType == UpdateType::Update) StepSpring();
}

void SpringLocalPosition::LateUpdate() {
  if (_updateType == UpdateType::LateUpdate) StepSpring();
}

engine::Vector3 SpringLocalPosition::Goal() const {
  // The authored offset turns and scales with the object itself.
  return target->position() + transform().TransformVector(localPositionOffset_);
}

void SpringLocalPosition::StepSpring() {
  // Returning before SetPosition leaves the transform where ResetCurrentPosition put it.
  if (resetPos_) {
    resetPos_ = false;
    return;
  }
  if (target)
    springs_.Step(engine::Time::deltaTime(), _frequencyPos, _dampingPos, _currentPos, _velocityPos, Goal());
  transform().SetPosition(_currentPos);
}

// The local position is restored first, so that the resulting world position can seed the springs.
// The step taken here advances only the stored position, which reaches the transform after the
// skipped step.
void SpringLocalPosition::ResetCurrentPosition() {
  _velocityPos = engine::Vector3::Zero();
  springs_ = SpringAxes{};
  transform().SetLocalPosition(localPositionOffset_);
  _currentPos = transform().position();
  if (target)
    springs_.Step(engine::Time::deltaTime(), _frequencyPos, _dampingPos, _currentPos, _velocityPos, Goal());
  resetPos_ = true;
}

}  // namespace orvan
