/*
 * Schedules a delayed firing of an event under a fixed name, by which it can be cancelled.
 */
#include "toolkit/foundation/values/orvan_event_delay.h"

namespace orvan {

void OrvanEventDelay::Start() {
  if (invokeOnStart) InvokeDelayedEvent();
}

void OrvanEventDelay::InvokeDelayedEvent() {
  if (invokeOnlyOnce && hasInvokedEvent_) return;
  Invoke(kInvokeName, eventDelay, [this] { delayedEvent.Invoke(); });
  // Set when scheduling, not when firing, so a cancelled once-only request still blocks later ones
  // until the reset.
  hasInvokedEvent_ = true;
}

void OrvanEventDelay::CancelInvokedDelayedEvent() { CancelInvoke(kInvokeName); }

}  // namespace orvan
