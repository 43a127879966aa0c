/*
 * Relays the screen's orientation to one of two event lists while the component is enabled.
 */
#include "toolkit/foundation/screen/screen_orientation_event.h"

#include "toolkit/foundation/screen/screen_manager.h"

namespace orvan {

void ScreenOrientationEvent::OnEnable() {
  subscription_ = ScreenManager::onScreenOrientationChanged().Subscribe(this, [this](bool isPortrait) { Fire(isPortrait); });
  // The subscription reports changes only, so the present orientation is fired here by hand.
  Fire(ScreenManager::IsPortriat());
}

void ScreenOrientationEvent::OnDisable() { ScreenManager::onScreenOrientationChanged().Unsubscribe(subscription_); }

void ScreenOrientationEvent::Fire(bool isPortrait) {
  if (isPortrait) {
    onPortraitMode.Invoke();
  } else {
    onLandScapeMode.Invoke();
  }
}

}  // namespace orvan
