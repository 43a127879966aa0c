#pragma once
// ScreenManager: watches the screen's shape and announces orientation changes.
//
// Only portrait and landscape-left are ever stored. The announcement carries the platform's
// report of the device orientation, not the shape test. A hosting page may also call
// "OnOrientationChange" by name with "Portrait" or another text.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "platform/render/screen.h"
#include "toolkit/foundation/screen/host_messages.h"

namespace orvan {

class ScreenManager : public engine::Component, public IHostMessageReceiver {
 public:
  static ScreenManager* Instance();
  // Raised with isPortrait when the orientation changes.
  static engine::Event<bool>& onScreenOrientationChanged();
  // The recorded manager's orientation (std::logic_error without one).
  static engine::render::ScreenOrientation CurrentOrientation();
  // Portrait by the recorded manager, or by the screen's shape when there is none.
  static bool IsPortriat();

  // The hosting page's entry point: "Portrait" means portrait, any other text landscape.
  void OnOrientationChange(const std::string& orientation);
  bool ReceiveHostMessage(const std::string& method, const std::string& argument) override;

  engine::render::ScreenOrientation lastOrientation() const { return lastOrientation_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static bool ScreenIsNarrow();
  void Announce();

  engine::render::ScreenOrientation lastOrientation_ = engine::render::ScreenOrientation::LandscapeLeft;

  static engine::WorldLocal<engine::Ref<ScreenManager>> instance_;
  static engine::WorldLocal<engine::Event<bool>> orientationChanged_;
};

}  // namespace orvan
