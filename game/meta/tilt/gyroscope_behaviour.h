#pragma once
// GyroscopeBehaviour: a tilt effect. Each frame the object eases toward a target that the
// device's rotation rate pushes up to half a unit from where the object started: turning about
// the device's y axis moves it along x, turning about x moves it along -y. Without a gyroscope
// the object never moves.
//
// The target is taken around the object's start position (for an object at the origin that is
// not rotated, exactly the rotation's x and y plus the push), so a tilted view placed anywhere
// stays where it was put.
#include "platform/engine/core.h"
#include "platform/engine/math/quaternion.h"
#include "platform/input/gyroscope.h"

namespace zorp {

class GyroscopeBehaviour : public engine::Component {
 public:
  // --- scene data ---
  float sensitivity = 0.1f;   // 0 to 100
  float smoothFactor = 0.1f;  // 0 to 10

  bool gyroSupported() const { return gyroSupported_; }
  engine::Vector3 targetPosition() const { return targetPosition_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::input::Gyroscope* gyro_ = nullptr;
  bool gyroSupported_ = false;
  engine::Quaternion startRotation_;
  engine::Vector3 startPosition_;
  engine::Vector3 targetPosition_;
};

}  // namespace zorp
