#pragma once
// MoveToTarget: moves its object toward a target transform, a world point, a local point or the
// local origin, by spherical interpolation, critical damping or a straight step, and raises
// OnTargetReached when within the threshold, at most _maxTargetReachedEventCalls times
// (SetTargetReachedEventCalls(0) re-arms it). In TargetTransform mode it only moves when it is
// to end up parented to the target: toward it, then, once there, under it to its local origin.
// A target transform that was destroyed counts as unassigned.
#include "platform/engine/core.h"

namespace zorp {

class MoveToTarget : public engine::Component {
 public:
  using MoveToTargetEvent = engine::Event<>;
  enum class MoveType : int { Slerp = 0, SmoothDamp = 1, MoveTowards = 2 };
  enum class MoveTarget : int { TargetTransform = 0, TargetVector = 1, LocalVector = 2, LocalZero = 3 };

  MoveToTargetEvent OnTargetReached;
  MoveType _moveType = MoveType::Slerp;
  float _slerpSpeed = 0.0f;
  float _smoothDampSpeed = 0.0f;
  float _moveTowardsSpeed = 0.0f;
  MoveTarget _targetType = MoveTarget::TargetTransform;
  engine::Ref<engine::Transform> _targetTransform;
  engine::Vector3 _targetVector;
  bool _canMove = true;
  bool _parentToTargetTransformWhenReached = false;
  bool _parentToTargetTransformImmediately = false;
  float _targetReachedThreshold = 0.0f;
  int _maxTargetReachedEventCalls = 1;
  int _targetReachedEventCalls = 0;
  engine::Ref<engine::Transform> _parent;
  engine::Vector3 _smoothDampVelocity;

  void SetTargetTransform(engine::Transform* target) { _targetTransform = engine::Ref<engine::Transform>(target); }
  void SetTargetVector(engine::Vector3 target) { _targetVector = target; }
  void SetToTargetTransform() { _targetType = MoveTarget::TargetTransform; }
  void SetToTargetVector() { _targetType = MoveTarget::TargetVector; }
  void SetToTargetLocalVector() { _targetType = MoveTarget::LocalVector; }
  void SetToTargetLocalZero() { _targetType = MoveTarget::LocalZero; }
  void SetTargetType(MoveTarget type) { _targetType = type; }
  void SetCanMove(bool value) { _canMove = value; }
  void SetSmoothDampSpeed(float value) { _smoothDampSpeed = value; }
  void SetTargetReachedEventCalls(int calls) { _targetReachedEventCalls = calls; }
  void TargetReachedEvent();
  engine::Vector3 GetTargetPosition() const;
  engine::Vector3 GetTargetVector() const { return _targetVector; }
  MoveType GetMoveType() const { return _moveType; }
  void SetParent(engine::Transform* parent);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 Step(engine::Vector3 current, engine::Vector3 target);
  void MoveWorld(engine::Vector3 target);
  void MoveLocal(engine::Vector3 target);
  void CheckReached(float distance);
};

}  // namespace zorp
