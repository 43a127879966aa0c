#pragma once
// MoveToUI: flies its world object to the on-screen place of a UI element through the mover
// it is given, optionally after a bounce and a delay, following the element if it moves.
//
// The goal is found by the target canvas's render mode: an element of a screen-space canvas
// (overlay or camera: both measure in pixels) stands at a screen position; a world-space
// element is projected and cast back onto the plane of the moving object. A target that goes away leaves its last position as the goal, and a mover
// that goes away ends the flight: moveComplete is raised either way.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "toolkit/motion/movement/movement_behaviour.h"

namespace orvan {

class MoveToUI : public engine::Component {
 public:
  using MovementCallback = engine::Event<>;
  enum class UIMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  void MoveToUITarget(engine::Transform& newTarget);

  bool hasTrailRenderer = false;
  engine::Ref<engine::render::TrailRenderer> trail;
  bool bounceAtStart = false;
  float bounceHeight = 1.6f;
  float bounceDuration = 0.35f;
  engine::Ref<MovementBehaviour> movement;  // required
  float movementDelay = 1.0f;
  engine::Ref<engine::Transform> target;
  MovementCallback moveComplete;
  UIMode uiMode = UIMode::ScreenSpaceOverlay;

  // After the bounce up, the object drops by this share of bounceHeight, over this share of
  // bounceDuration.
  static constexpr float kSettleDrop = 0.4f;
  static constexpr float kSettleTime = 0.75f;

 private:
  engine::Routine MoveToUITargetSequence();
  engine::Vector3 Goal(engine::Vector3 targetPosition) const;
  void SetTrailEmitting(bool on);
};

}  // namespace orvan
