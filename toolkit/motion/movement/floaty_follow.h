#pragma once
// FloatyFollow: once told to follow, drifts after its target (or a fixed point) with smooth
// damping and a noise wobble, optionally turning to face the main camera. Nothing stops it
// following while it stays enabled; a target that goes away leaves its last position as goal.
#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace orvan {

class FloatyFollow : public engine::Component {
 public:
  void FollowTarget(engine::Transform* newTarget) {
    target = newTarget;
    canFollowTarget = true;
  }
  void FollowTarget() { canFollowTarget = true; }
  void FollowTargetPosition(engine::Vector3 position) {
    targetPosition = position;
    canFollowTarget = true;
  }

  engine::Ref<engine::Transform> target;
  engine::Vector3 targetPosition;
  float smoothTime = 0.5f;
  float maxSpeed = 2.0f;
  float noiseMagnitude = 0.2f;
  engine::Vector3 velocity;
  bool canFollowTarget = false;
  bool faceCamera = true;
  engine::Vector3 offset;
  float randomness = 1.0f;  // drawn from kRandomnessMin..kRandomnessMax at the first frame

  static constexpr float kRandomnessMin = 0.8f;
  static constexpr float kRandomnessMax = 1.2f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace orvan
