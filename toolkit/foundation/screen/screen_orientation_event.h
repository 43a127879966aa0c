#pragma once
// Fires one of two editor-bound event lists for the screen's orientation: once when enabled,
// then on every change ScreenManager announces.
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace orvan {

class ScreenOrientationEvent : public engine::Component {
 public:
  engine::Event<> onPortraitMode;
  engine::Event<> onLandScapeMode;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fire(bool isPortrait);

  engine::SubscriptionId subscription_ = 0;
};

}  // namespace orvan
