/*
 * Awake works out once whether the platform fits and hands the answer to PlatformDependent, where
 * each subclass decides what to switch off or destroy.
 */
#include "toolkit/foundation/screen/platform_dependant.h"

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"

namespace orvan {

void PlatformDependantBase::Awake() {
  // Desktop and test builds take the phone build's flag.
  bool onCorrectPlatform = activeOnAndroid;
  if (includesCustomPlatform) {
    if (!customPlatformDependence) {
      // A configuration error: the component does nothing rather than guess.
      engine::Log::Error("Platform dependence without its custom check on " + gameObject().name());
      // Returns before PlatformDependent, so neither the matching nor the failing outcome is
      // applied.
      return;
    }
    // The custom check can only veto: when activeOnAndroid is false, a passing check does not turn
    // the result to true.
    if (!customPlatformDependence->CorrectPlatform()) onCorrectPlatform = false;
  }
  PlatformDependent(onCorrectPlatform);
}

void PlatformDependantActivation::PlatformDependent(bool onCorrectPlatform) {
  if (onCorrectPlatform) {
    gameObject().SetActive(true);
  } else {
    gameObject().SetActive(false);
    // Only this component is destroyed; the inactive object stays and can be activated again by
    // other code.
    engine::Object::Destroy(this);
  }
}

void PlatformDependantDestruction::PlatformDependent(bool onCorrectPlatform) {
  // Takes the whole object, including its other components.
  if (!onCorrectPlatform) engine::Object::Destroy(&gameObject());
}

void PlatformDependantComponent::PlatformDependent(bool onCorrectPlatform) {
  if (onCorrectPlatform) return;
  // Removes the chosen component and then this one, leaving the object in place.
  engine::Object::Destroy(component.Get());
  engine::Object::Destroy(this);
}

}  // namespace orvan
