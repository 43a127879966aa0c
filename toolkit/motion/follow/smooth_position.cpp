#include "toolkit/motion/follow/smooth_position.h"

#include <algorithm>

#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"

namespace orvan {

// ---- SmoothPosition ----

void SmoothPosition::Awake() {
  if (!target) target = transform().parent();
  currentPosition_ = transform().position();
  localPositionOffset_ = transform().localPosition();
}

void SmoothPosition::Update() {
  if (_updateType == UpdateType::Update) Step();
}

void SmoothPosition::LateUpdate() {
  if (_updateType == UpdateType::LateUpdate) Step();
}

engine::Vector3 SmoothPosition::Goal() const {
  return target->position() + transform().TransformVector(localPositionOffset_) + targetOffset;
}

void SmoothPosition::Step() {
  if (!target) return;
  const float dt = engine::Time::deltaTime();
  engine::Vector3 goal = Goal();
  float blend = engine::Clamp01(dt * lerpSpeed);
  if (extrapolatePosition) {
    // Aim as far beyond the goal as the follower stands behind it.
    goal = goal + (goal - currentPosition_);
    blend = std::min(blend, kMaxExtrapolatedBlend);
  }
  if (smoothType == SmoothType::Lerp) {
    currentPosition_ = engine::Vector3::Lerp(currentPosition_, goal, blend);
  } else {
    engine::Vector3 next = engine::SmoothDamp(currentPosition_, goal, refVelocity_, smoothDampTime, engine::Infinity, dt);
    if (extrapolatePosition) {
      // The blend's cap holds here too: a step goes at most that share of the way to the pushed
      // goal, so it never passes the real one and the follower cannot ring around it.
      const engine::Vector3 step = next - currentPosition_;
      const float most = kMaxExtrapolatedBlend * (goal - currentPosition_).Magnitude();
      const float length = step.Magnitude();
      if (length > most) {
        next = currentPosition_ + step * (most / length);
        refVelocity_ = dt > 0.0f ? (next - currentPosition_) * (1.0f / dt) : engine::Vector3::Zero();
      }
    }
    currentPosition_ = next;
  }
  transform().SetPosition(currentPosition_);
}

void SmoothPosition::ResetCurrentPosition() {
  if (!target) return;
  currentPosition_ = Goal();
  transform().SetPosition(currentPosition_);
}

// ---- SmoothRotation ----

void SmoothRotation::Awake() {
  if (!target) target = transform().parent();
  currentRotation_ = transform().rotation();
}

void SmoothRotation::ResetCurrentRotation() {
  if (target) currentRotation_ = target->rotation();
}

void SmoothRotation::Update() {
  if (updateType == UpdateType::Update) Step();
}

void SmoothRotation::LateUpdate() {
  if (updateType == UpdateType::LateUpdate) Step();
}

void SmoothRotation::Step() {
  if (!target) return;
  engine::Quaternion goal = target->rotation();
  float blend = engine::Clamp01(engine::Time::deltaTime() * smoothSpeed);
  if (extrapolateRotation && engine::Quaternion::Angle(currentRotation_, goal) < kExtrapolateBelowDegrees) {
    // One more step of the same turn: the turn from current to goal, applied after the goal.
    const engine::Quaternion turn = goal * engine::Quaternion::Inverse(currentRotation_);
    goal = turn * goal;
    blend = std::min(blend, kMaxExtrapolatedBlend);
  }
  currentRotation_ = engine::Quaternion::Slerp(currentRotation_, goal, blend);
  transform().SetRotation(currentRotation_);
}

}  // namespace orvan
