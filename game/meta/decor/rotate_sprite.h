#pragma once
// RotateSprite: turns its object about its own z axis at rotationSpeed degrees a second.
// ScaleInterpolation: eases its object's local scale toward a target.
#include "platform/engine/core.h"

namespace zorp {

class RotateSprite : public engine::Component {
 public:
  float rotationSpeed = 90.0f;

 protected:
  void Start() override { StartRoutine(Spin()); }

 private:
  engine::Routine Spin();
};

class ScaleInterpolation : public engine::Component {
 public:
  enum class InterpolationType : int { Slerp = 0, SmoothDamp = 1 };

  InterpolationType _interpType = InterpolationType::Slerp;
  float _slerpSpeed = 1.0f;
  float _smoothDampSpeed = 0.2f;
  engine::Vector3 _targetVector = engine::Vector3::One();
  bool _canInterpolate = true;
  engine::Vector3 _smoothDampVelocity;

  void SetTargetVector(engine::Vector3 target) { _targetVector = target; }
  void SetCanInterpolate(bool value) { _canInterpolate = value; }

 protected:
  void Update() override;
};

}  // namespace zorp
