/*
 * Start records the gyroscope and the starting pose, and Update turns the current rotation rate
 * into an offset from that pose, so offsets do not add up from frame to frame.
 */
#include "game/meta/tilt/gyroscope_behaviour.h"

#include <algorithm>

namespace zorp {

namespace {
// The farthest the view moves from where it started, in world units: a hint of depth, no more.
constexpr float kReach = 0.5f;
}  // namespace

void GyroscopeBehaviour::Start() {
  gyro_ = engine::input::WorldGyroscope();
  gyroSupported_ = gyro_ != nullptr;
  if (gyroSupported_) gyro_->SetEnabled(true);
  startRotation_ = transform().rotation();
  startPosition_ = transform().position();
  targetPosition_ = startPosition_;
}

void GyroscopeBehaviour::Update() {
  // A gyroscope that differs from the one found in Start stops the effect before the stored
  // pointer is used.
  if (!gyroSupported_ || engine::input::WorldGyroscope() != gyro_) return;
  const engine::Vector3 rate = gyro_->rotationRateUnbiased();
  const engine::Vector3 position = transform().position();
  // From an unrotated start with sensitivity 0.1, a rate of 3 gives an offset of 0.3, and a rate
  // of 8 gives 0.8, cut to 0.5.
  targetPosition_.x = startPosition_.x + std::clamp(startRotation_.x + rate.y * sensitivity, -kReach, kReach);
  targetPosition_.y = startPosition_.y + std::clamp(startRotation_.y - rate.x * sensitivity, -kReach, kReach);
  targetPosition_.z = position.z;
  // The cap at 1 stops a long frame from overshooting: factor 10 over 0.2 s gives 2, which lands
  // on the target.
  const float t = std::clamp(smoothFactor * world().time().deltaTime(), 0.0f, 1.0f);
  transform().SetPosition(engine::Vector3::Lerp(position, targetPosition_, t));
}

}  // namespace zorp
