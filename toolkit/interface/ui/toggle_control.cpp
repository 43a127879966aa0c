#include "toolkit/interface/ui/toggle_control.h"

#include "platform/engine/game_object.h"

namespace orvan {

OrvanUIToggle* ToggleControl::toggleUI() const { return EngineControl(*this, toggleUI_); }

engine::ui::Toggle* ToggleControl::Toggle() const {
  OrvanUIToggle* toggle = toggleUI();
  return toggle ? toggle->Toggle() : nullptr;
}

void ToggleControl::Awake() {
  if (OrvanUIToggle* toggle = toggleUI()) toggle->ToggleChanged(isON);
  ToggleMethod(isON);
  if (engine::ui::Toggle* engineToggle = Toggle())
    engineToggle->onValueChanged.Subscribe(this, [this](bool val) { SetToggleValSound(val); });
}

void ToggleControl::ToggleMethod(bool val) {
  isON = val;
  if (engine::ui::Toggle* engineToggle = Toggle()) engineToggle->SetIsOn(val);
}

}  // namespace orvan
