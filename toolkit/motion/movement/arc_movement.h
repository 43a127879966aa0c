#pragma once
// Arc movers: the object travels from where it stood toward the goal while bowing out along
// sin(pi * t) times an arc size, t being the share of `duration` that has passed. They end in
// the step in which they come within endPointMargin of the goal.
//
//   Arc_Movement            fixed arc size (width on x, height on y, depth on z)
//   RandomArc_Movement      arc size drawn at random for every move; the offset is not used
//   RandomArcCurve_Movement as RandomArc_Movement, the advance toward the goal following a curve
//
// A duration of 0 or less cannot be divided by: such a move puts the object on its goal and
// ends in its first step.
#include "platform/engine/math/float_curve.h"
#include "toolkit/motion/movement/movement_behaviour.h"

namespace orvan {

class ArcMoverBase : public MovementBehaviour {
 public:
  engine::Routine Move(engine::Transform& target, engine::Vector3 offset, Callback onComplete = {}) override;
  engine::Routine Move(engine::Vector3 target, engine::Vector3 offset, Callback onComplete = {}) override;

  engine::Vector3 _startPos;
  double _startTime = 0.0;

 protected:
  // Whether the goal includes the caller's offset.
  virtual bool UsesOffset() const { return true; }
  // Runs in the start step after the start time is recorded; goalAtStart is the goal as seen then.
  virtual void BeginArc(engine::Vector3 goalAtStart) { (void)goalAtStart; }
  virtual engine::Vector3 ArcSize() const = 0;
  // Position at time ratio t (elapsed over duration, not clamped).
  virtual engine::Vector3 PositionAt(engine::Vector3 goal, float t) const;

 private:
  engine::Routine Run(engine::Ref<engine::Transform> target, engine::Vector3 point, engine::Vector3 offset,
                      bool toPoint, Callback onComplete);
};

class Arc_Movement : public ArcMoverBase {
 public:
  float height = 0.0f;
  float width = 0.0f;
  float depth = 0.0f;

 protected:
  engine::Vector3 ArcSize() const override { return {width, height, depth}; }
};

class RandomArc_Movement : public ArcMoverBase {
 public:
  float Duration() const { return duration; }

  engine::Vector3 arcRangeMin{1.0f, 1.0f, 1.0f};
  engine::Vector3 arcRangeMax{1.0f, 1.0f, 1.0f};
  float _randomHeight = 0.0f;
  float _randomWidth = 0.0f;
  float _randomDepth = 0.0f;

 protected:
  bool UsesOffset() const override { return false; }
  // Draws height, width and depth, in that order, from the shared random source.
  void BeginArc(engine::Vector3 goalAtStart) override;
  engine::Vector3 ArcSize() const override { return {_randomWidth, _randomHeight, _randomDepth}; }
};

class RandomArcCurve_Movement : public RandomArc_Movement {
 public:
  engine::FloatCurve _moveCurve;
  // Bow to the other side when the goal lies to the right of the start.
  bool _invertXArcBasedOnTarget = false;

 protected:
  void BeginArc(engine::Vector3 goalAtStart) override;
  // The bow follows time, the advance follows the curve (clamped to 0..1).
  engine::Vector3 PositionAt(engine::Vector3 goal, float t) const override;
};

}  // namespace orvan
