/*
 * Restores a toggle from its stored record and saves its later changes; initiated_ lets Start and
 * the scene-wide pass both reach Init without a second load or listener.
 */
#include "toolkit/interface/ui/ov_save_toggle.h"

#include "platform/engine/world.h"

namespace orvan {

void OV_SaveToggle::Start() {
  if (!initiated_) Init();
}

void OV_SaveToggle::Init() {
  if (initiated_) return;
  // Set before Load, so a value listener that calls Init during loading returns at once.
  initiated_ = true;
  Load();
  if (engine::ui::Toggle* toggle = Toggle()) toggle->onValueChanged.Subscribe(this, [this](bool isOn) { ToggleChanged(isOn); });
}

void OV_SaveToggle::ISetAttributes(ToggleSaveObject record) {
  if (engine::ui::Toggle* toggle = Toggle()) toggle->SetIsOn(record.isOn);
}

void OV_SaveToggle::ToggleChanged(bool) { Save(); }

void OrvanSaveSettings::Start() {
  for (OV_SaveToggle* toggle : engine::World::Current().FindObjectsByType<OV_SaveToggle>(true))
    if (!toggle->initiated()) toggle->Init();
}

}  // namespace orvan
