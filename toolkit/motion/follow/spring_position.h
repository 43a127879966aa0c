#pragma once
// Spring followers: one damped spring per axis pulls the object toward its goal.
//
// SpringPosition follows a target's world position plus an offset; it starts from the world
// origin unless seeded (SetCurrentPos or ResetCurrentPosition). SpringLocalPosition keeps the
// object at its authored place relative to a target (its parent by default) and springs out
// from the target's pivot in its first frames.
#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "toolkit/foundation/screen/spring_utils.h"
#include "toolkit/motion/follow/orvan_move.h"

namespace orvan {

// The three per-axis springs shared by both followers.
struct SpringAxes {
  SpringUtils::tDampedSpringMotionParams x, y, z;

  // Recomputes the coefficients for this frame and steps `current`/`velocity` toward `goal`.
  void Step(float deltaTime, float frequency, float damping, engine::Vector3& current, engine::Vector3& velocity,
            engine::Vector3 goal);
};

class SpringPosition : public engine::Component, public IOrvanMove {
 public:
  UpdateType updateType() const override { return _updateType; }
  void ResetCurrentPosition() override;

  void SetTarget(engine::Transform* target) { _target = target; }
  engine::Transform* CurrentTarget() const { return _target.Get(); }
  // The next step springs from here.
  void SetCurrentPos(engine::Vector3 position) { _currentPos = position; }
  void NudgePosition(engine::Vector3 direction, float force) { _velocityPos += direction * force; }

  engine::Vector3 currentPos() const { return _currentPos; }
  engine::Vector3 velocityPos() const { return _velocityPos; }

  // Authored.
  UpdateType _updateType = UpdateType::Update;
  engine::Ref<engine::Transform> _target;
  engine::Vector3 _offset;
  float _frequencyPos = 10.0f;
  float _dampingPos = 0.35f;

 protected:
  void Awake() override { springs_ = SpringAxes{}; }
  void Update() override;
  void LateUpdate() override;

 private:
  void StepSpring();

  SpringAxes springs_;
  engine::Vector3 _currentPos;
  engine::Vector3 _velocityPos;
};

class SpringLocalPosition : public engine::Component, public IOrvanMove {
 public:
  UpdateType updateType() const override { return _updateType; }
  void ResetCurrentPosition() override;

  void SetTarget(engine::Transform* newTarget) { target = newTarget; }
  void SetCurrentPos(engine::Vector3 position) { _currentPos = position; }
  void NudgePosition(engine::Vector3 direction, float force) { _velocityPos += direction * force; }

  engine::Vector3 currentPos() const { return _currentPos; }
  engine::Vector3 velocityPos() const { return _velocityPos; }

  // Authored; an unset target becomes the parent at wake.
  UpdateType _updateType = UpdateType::Update;
  engine::Ref<engine::Transform> target;
  float _frequencyPos = 10.0f;
  float _dampingPos = 0.35f;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void StepSpring();
  engine::Vector3 Goal() const;

  SpringAxes springs_;
  engine::Vector3 localPositionOffset_;
  engine::Vector3 _currentPos;
  engine::Vector3 _velocityPos;
  bool resetPos_ = false;  // skip the next step, so a restored position shows for one frame
};

}  // namespace orvan
