#pragma once
// Smoothing followers: SmoothPosition trails a target's position (by interpolation or smooth
// damping), SmoothRotation its rotation; both may aim one step ahead (extrapolation).
//
// While extrapolating, the blend toward the pushed-ahead goal is capped at one half: a larger
// blend (a low frame rate) would carry the follower past the real goal every frame and make it
// flip back and forth instead of settling.
#include "platform/engine/component.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "toolkit/motion/follow/orvan_move.h"

namespace orvan {

// The largest blend factor used while a follower extrapolates.
inline constexpr float kMaxExtrapolatedBlend = 0.5f;

class SmoothPosition : public engine::Component, public IOrvanMove {
 public:
  enum class SmoothType { Lerp = 0, SmoothDamp = 1 };

  UpdateType updateType() const override { return _updateType; }
  // Snaps onto the goal (without extrapolation); the smoothing velocity is kept.
  void ResetCurrentPosition() override;

  void SetTarget(engine::Transform* newTarget, engine::Vector3 offset) {
    target = newTarget;
    targetOffset = offset;
  }
  void SwitchUpdateType(UpdateType type) { _updateType = type; }
  void UpdateSmoothTime(float seconds) { smoothDampTime = seconds; }
  engine::Vector3 currentPosition() const { return currentPosition_; }

  // Authored; an unset target becomes the parent at wake.
  engine::Ref<engine::Transform> target;
  float lerpSpeed = 20.0f;
  float smoothDampTime = 0.02f;
  bool extrapolatePosition = false;
  UpdateType _updateType = UpdateType::Update;
  SmoothType smoothType = SmoothType::Lerp;
  engine::Vector3 targetOffset;

 protected:
  void Awake() override;
  void OnEnable() override { ResetCurrentPosition(); }
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Vector3 Goal() const;
  void Step();

  engine::Vector3 currentPosition_;
  engine::Vector3 localPositionOffset_;
  engine::Vector3 refVelocity_;
};

class SmoothRotation : public engine::Component {
 public:
  enum class UpdateType { Update = 0, LateUpdate = 1 };

  void ResetCurrentRotation();
  engine::Quaternion currentRotation() const { return currentRotation_; }

  // Authored; an unset target becomes the parent at wake.
  engine::Ref<engine::Transform> target;
  float smoothSpeed = 20.0f;
  bool extrapolateRotation = false;
  UpdateType updateType = UpdateType::Update;

  // Extrapolation stops at this angle between the follower and its goal.
  static constexpr float kExtrapolateBelowDegrees = 90.0f;

 protected:
  void Awake() override;
  void OnEnable() override { ResetCurrentRotation(); }
  void Update() override;
  void LateUpdate() override;

 private:
  void Step();

  engine::Quaternion currentRotation_;
};

}  // namespace orvan
