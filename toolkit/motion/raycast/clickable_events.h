#pragma once
// Clickable scene objects for GameRaycasting. ClickableEventBase starts by itself (after
// startDelay) or on demand, switches its collider on and registers; a press over it completes
// the event (with oneTimeClick it stops there and then), a release over it after a press is a
// click, and its own release listener reports the release wherever it happens.
//
// The collider is the 3D one on its object, or the 2D one when there is no 3D collider; an
// object with neither still registers (nothing is switched).
//
// ClickableEvents adds animator triggers on its first completion and ignores presses after it.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collider3d.h"
#include "toolkit/motion/raycast/game_raycasting.h"

namespace orvan {

class ClickableEventBase : public engine::Component, public IRaycastObject {
 public:
  using ClickableEvent = engine::Event<ClickableEventBase&>;

  const std::string& tag() const override;
  const std::string& objectID() const override { return _objectID; }
  bool iPriorityHit() const override { return priorityHit; }
  void PointerIsDown(const InputMeta& meta) override;
  void PointerIsUp(const InputMeta& meta) override;
  virtual void StartEvent();
  void StopEvent();

  std::string _objectID;
  bool priorityHit = true;
  bool autoStart = true;
  int clicks = 0;
  bool oneTimeClick = true;
  float startDelay = 0.0f;
  engine::Ref<engine::physics::Collider3D> collider;
  engine::Ref<engine::physics::Collider2D> collider2D;
  bool started = false;
  ClickableEvent onStartEvent, onStopEvent, onPointerDownEvent, onPointerUpEvent, onPointerClickEvent;
  InputMeta _inputMeta;
  bool pointerIsDown = false;

 protected:
  void Start() override { StartRoutine(FirstFrame()); }
  void OnDisable() override { StopListening(); }
  void OnDestroy() override { GameRaycasting::RemoveRayCastObjectTap(this); }

  virtual void TriggerPointerDown();
  virtual void CompleteEvent();

 private:
  engine::Routine FirstFrame();
  void SetColliderEnabled(bool on);
  void OnRelease(const InputMeta& meta);
  void StopListening();

  engine::SubscriptionId tapUp_ = 0;
  engine::SubscriptionId touchEnd_ = 0;
};

class BasicClickableEvent : public ClickableEventBase {};

class ClickableEvents : public BasicClickableEvent {
 public:
  std::vector<engine::Ref<engine::animation::Animator>> animator;
  std::string animationTriggerName;
  bool completedEvent = false;

 protected:
  void TriggerPointerDown() override;
  void CompleteEvent() override;
};

}  // namespace orvan
