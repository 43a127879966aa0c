#pragma once
// Fires an editor-bound event a set time after it is asked to, on the scaled game clock (a time
// scale of 0 holds it back).
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace orvan {

class OrvanEventDelay : public engine::Component {
 public:
  bool invokeOnStart = false;
  bool invokeOnlyOnce = false;
  float eventDelay = 0.0f;  // seconds
  engine::Event<> delayedEvent;

  // Schedules one firing `eventDelay` seconds from now. With invokeOnlyOnce, only the first
  // request (since the last reset) counts; otherwise every request schedules its own firing.
  void InvokeDelayedEvent();
  // Cancels every pending firing; the once-only record is kept.
  void CancelInvokedDelayedEvent();
  // Allows a once-only event to be requested again.
  void ResetDelayedEventSettings() { hasInvokedEvent_ = false; }

  bool hasInvokedEvent() const { return hasInvokedEvent_; }

 protected:
  void Start() override;

 private:
  static constexpr const char* kInvokeName = "DelayedEvent";
  bool hasInvokedEvent_ = false;
};

}  // namespace orvan
