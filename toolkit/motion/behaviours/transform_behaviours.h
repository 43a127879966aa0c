#pragma once
// Transform behaviours:
//   FloatingBehaviour  bobs up and down (and drifts sideways) around where it started
//   DestroyDelay       destroys its object destroyDelay seconds after the last Destroy call
//   AlwaysFaceUp       turns back to no rotation
//   LookAtTarget       turns toward a target or point, optionally only about some axes
//   LookAtCamera       LookAtTarget aimed at the toolkit main camera
#include "platform/engine/component.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "toolkit/foundation/screen/bool_vectors.h"

namespace orvan {

class FloatingBehaviour : public engine::Component {
 public:
  void StartFloating() { isFloating = true; }
  void StopFloating() { isFloating = false; }
  void SetFloatPosition();

  float amplitude = 0.5f;
  float frequency = 1.0f;
  bool isFloating = false;
  bool useLocalPosition = false;
  engine::Vector3 posOffset;
  engine::Vector3 tempPos;
  float floatXSpeed = 0.0f;
  float randomSeed = 1.0f;  // drawn from 0.8..1.2 at the first frame

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 CurrentPosition() const;
};

class DestroyDelay : public engine::Component {
 public:
  void Destroy();
  void DelayedSelfDestruction();

  int destroyDelay = 1;  // whole seconds
};

class AlwaysFaceUp : public engine::Component {
 public:
  float rotationSpeed = 5.0f;
  engine::Quaternion targetRotation;

 protected:
  void Start() override { targetRotation = engine::Quaternion::Identity(); }
  void Update() override;
};

// A zero direction (standing on the target, or every axis zeroed) has no rotation to look along:
// the object keeps the one it has.
class LookAtTarget : public engine::Component {
 public:
  void SetTarget(engine::Transform* target) { _target = target; }
  void SetTarget(engine::Vector3 position) {
    _target = nullptr;
    _targetPos = position;
  }

  engine::Ref<engine::Transform> _target;
  engine::Vector3 _targetPos;
  engine::Vector3 offSet{0.0f, 180.0f, 0.0f};
  Bool3 axisToUse{false, true, false};
  bool lerpToTarget = false;
  float lerpSpeed = 1.0f;

 protected:
  void Update() override;
};

class LookAtCamera : public LookAtTarget {
 protected:
  void Start() override;
};

}  // namespace orvan
