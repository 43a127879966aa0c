#pragma once
// Components that switch themselves on or off by the platform the program runs on.
//
// Every desktop and test build behaves as the phone build: the phone flag (`activeOnAndroid`)
// is the one read. The other flags are kept for the scenes that author them.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace orvan {

// An extra test a scene can add to the platform flag.
class ICustomPlatformDependence {
 public:
  virtual ~ICustomPlatformDependence() = default;
  virtual bool CorrectPlatform() = 0;
};

class PlatformDependantBase : public engine::Component {
 public:
  bool activeOnIOS = false;
  bool activeOnAndroid = false;
  bool activeOnMac = false;
  bool activeOnWindows = false;
  bool activeOnSteam = false;
  bool activeOnSteamDeck = false;
  bool activeOnNintendoSwitch = false;
  bool activeOnWebGL = false;
  bool activeOnWebGLMobile = false;
  bool includesCustomPlatform = false;
  std::shared_ptr<ICustomPlatformDependence> customPlatformDependence;

 protected:
  void Awake() override;
  virtual void PlatformDependent(bool onCorrectPlatform) = 0;
};

// Wrong platform: deactivates its object and removes itself. Right platform: activates it.
class PlatformDependantActivation : public PlatformDependantBase {
 protected:
  void PlatformDependent(bool onCorrectPlatform) override;
};

// Wrong platform: destroys its object.
class PlatformDependantDestruction : public PlatformDependantBase {
 protected:
  void PlatformDependent(bool onCorrectPlatform) override;
};

// Wrong platform: removes the referenced component and itself.
class PlatformDependantComponent : public PlatformDependantBase {
 public:
  engine::Ref<engine::Component> component;

 protected:
  void PlatformDependent(bool onCorrectPlatform) override;
};

class WebGLMobileChecker {
 public:
  // True for a web build on a handheld device; no build of ours runs in a browser.
  static bool IsWebGLMobile() { return false; }
  static bool IsMobileUserAgent() { return false; }
};

}  // namespace orvan
