/*
 * Turns the raycaster's press and release calls into events on a clickable object. StartEvent
 * registers it, PointerIsDown stores the input and leads to TriggerPointerDown, and from there two
 * paths wait for the release: PointerIsUp for one over the object, OnRelease for one anywhere.
 * OnRelease clears pointerIsDown, which PointerIsUp requires, so PointerIsUp has to be heard
 * first.
 */
#include "toolkit/motion/raycast/clickable_events.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/guid.h"
#include "platform/engine/game_object.h"
#include "toolkit/interface/input/input_manager.h"

namespace orvan {

namespace {
std::string Describe(const InputMeta& m) {
  return std::string(" isTouch ") + (m.isTouch ? "True" : "False") + " touchID " + std::to_string(m.touchID) +
         " time " + std::to_string(m.time) + " screenPos (" + std::to_string(m.screenPos.x) + ", " +
         std::to_string(m.screenPos.y) + ")";
}
}  // namespace

const std::string& ClickableEventBase::tag() const { return gameObject().tag(); }

engine::Routine ClickableEventBase::FirstFrame() {
  if (!collider) collider = GetComponent<engine::physics::Collider3D>();
  if (!collider && !collider2D) collider2D = GetComponent<engine::physics::Collider2D>();
  // Made before the autoStart check, since the raycaster also matches an object started by hand
  // later by this ID.
  _objectID = engine::Guid::NewGuid();
  if (!autoStart) co_return;
  if (startDelay > 0.0f) co_await engine::WaitForSeconds(startDelay);
  StartEvent();
}

void ClickableEventBase::SetColliderEnabled(bool on) {
  if (collider) collider->SetEnabled(on);
  if (collider2D) collider2D->SetEnabled(on);
}

void ClickableEventBase::StartEvent() {
  SetColliderEnabled(true);
  GameRaycasting::AddRayCastObjectTap(this);
  started = true;
  onStartEvent.Invoke(*this);
}

void ClickableEventBase::StopEvent() {
  GameRaycasting::RemoveRayCastObjectTap(this);
  SetColliderEnabled(false);
  onStopEvent.Invoke(*this);
}

void ClickableEventBase::PointerIsDown(const InputMeta& meta) {
  engine::Log::Info("PointerIsDown" + Describe(meta));
  engine::Log::Info("PointerIsDown" + std::to_string(meta.touchID));
  if (!started || !enabled()) return;
  _inputMeta = meta;
  TriggerPointerDown();
}

void ClickableEventBase::TriggerPointerDown() {
  pointerIsDown = true;
  onPointerDownEvent.Invoke(*this);
  CompleteEvent();
  // Drops the listener of an earlier press, so at most one release subscription is held. The new
  // one is added after CompleteEvent, so a oneTimeClick object, already unregistered by then,
  // still reports its release.
  StopListening();
  auto listener = [this](const InputMeta& meta) { OnRelease(meta); };
  if (_inputMeta.isTouch)
    touchEnd_ = InputManager::onTouchEnd->Subscribe(this, listener);
  else
    tapUp_ = InputManager::onTapUp->Subscribe(this, listener);
}

void ClickableEventBase::CompleteEvent() {
  // Runs for the press and again for a click, so with oneTimeClick off, one press and release over
  // the object takes clicks from 0 to 2.
  ++clicks;
  if (oneTimeClick) StopEvent();
}

void ClickableEventBase::PointerIsUp(const InputMeta& meta) {
  if (!started || !enabled() || !pointerIsDown) return;
  engine::Log::Info(std::string("PointerIsUp") + (meta.isTouch ? "True" : "False"));
  engine::Log::Info("PointerIsUp" + std::to_string(meta.touchID));
  // A second finger lifted over the object is not a click: a press with touchID 0 ignores a
  // release with touchID 1.
  if (_inputMeta.isTouch && meta.touchID != _inputMeta.touchID) return;
  onPointerClickEvent.Invoke(*this);
  CompleteEvent();
}

void ClickableEventBase::OnRelease(const InputMeta& meta) {
  if (!pointerIsDown || meta.touchID != _inputMeta.touchID) return;
  pointerIsDown = false;
  onPointerUpEvent.Invoke(*this);
  StopListening();
}

void ClickableEventBase::StopListening() {
  if (tapUp_) InputManager::onTapUp->Unsubscribe(tapUp_);
  if (touchEnd_) InputManager::onTouchEnd->Unsubscribe(touchEnd_);
  tapUp_ = touchEnd_ = 0;
}

// ---- ClickableEvents ----

void ClickableEvents::TriggerPointerDown() {
  // An ignored press counts no click and adds no release listener.
  if (!completedEvent) ClickableEventBase::TriggerPointerDown();
}

void ClickableEvents::CompleteEvent() {
  ClickableEventBase::CompleteEvent();
  completedEvent = true;
  for (const auto& a : animator)
    if (a) a->SetTrigger(animationTriggerName);
}

}  // namespace orvan
