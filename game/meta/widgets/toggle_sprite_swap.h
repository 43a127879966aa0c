#pragma once
// ToggleSpriteSwap: the toggle beside it shows one sprite while on and another while off (on
// its own image, or the toggle's target graphic when that is an image).
#include <string>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"

namespace zorp {

class ToggleSpriteSwap : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> targetImage;
  std::string spriteOn;
  std::string spriteOff;
  engine::Ref<engine::ui::Toggle> toggle;

  void OnToggleChanged(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace zorp
