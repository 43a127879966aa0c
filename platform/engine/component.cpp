/*
 * Runs one component's enable and destroy transitions, and forwards frame passes, routines and
 * delayed calls to the world with the component itself as their owner. SetEnabled and DestroyNow
 * share enableCalled_, which pairs every OnDisable here with an earlier enable. The world is
 * reached through gameObject_, so that pointer must be set before these calls.
 */
#include "platform/engine/component.h"

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::Update() { world().LeavePass(*this, ComponentPass::Update); }
void Component::LateUpdate() { world().LeavePass(*this, ComponentPass::LateUpdate); }
void Component::FixedUpdate() { world().LeavePass(*this, ComponentPass::FixedUpdate); }

void Component::SetEnableCalled(bool value) {
  enableCalled_ = value;
  world().NoteEnableCalled(*this);
}

bool Component::isActiveAndEnabled() const { return IsAlive() && enabled_ && enableCalled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (!CanBeDisabled() || enabled_ == value || !IsAlive()) return;
  enabled_ = value;
  if (value) {
    // If the component has not awoken, its object is inactive or waking is suspended, only the
    // switch is recorded and OnEnable is not called here.
    if (awoken_ && !enableCalled_ && gameObject_->activeInHierarchy() && !world().wakeSuspended()) {
      // Set before the callback, so an OnEnable that calls SetEnabled(false) finds the flag true
      // and still gets its OnDisable.
      SetEnableCalled(true);
      OnEnable();
    }
  } else if (enableCalled_) {
    SetEnableCalled(false);
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  world().ScheduleInvoke(*this, name, delaySeconds, 0.0f, std::move(call));
}
void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call) {
  world().ScheduleInvoke(*this, name, delaySeconds, repeatSeconds, std::move(call));
}
// A null name, as in the overload below, stands for all names.
void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(*this, &name); }
void Component::CancelInvoke() { world().CancelInvokes(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().HasInvokes(*this, &name); }
bool Component::IsInvoking() const { return world().HasInvokes(*this, nullptr); }

void Component::DestroyNow() {
  // Stops re-entry: OnDisable or OnDestroy may ask for destruction again while this call is still
  // running.
  if (destroying_ || !IsAlive()) return;
  if (!CanBeDisabled()) {
    Log::Error("A transform can only be destroyed with its game object: " + name());
    return;
  }
  destroying_ = true;
  world().StopRoutinesOf(*this);
  world().CancelInvokes(*this, nullptr);
  if (enableCalled_) {
    SetEnableCalled(false);
    OnDisable();
  }
  if (awoken_) OnDestroy();
  // Must come before the detach, since world() goes through gameObject_.
  world().UnregisterComponent(*this);
  MarkDead();
  gameObject_->DetachComponent(*this);
}

void Component::ScheduleDestroy(float delaySeconds) { world().DeferDestroy(*this, delaySeconds); }

}  // namespace engine
