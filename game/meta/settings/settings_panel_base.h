#pragma once
// SettingsPanelBase: one panel of the settings screen, shown and hidden by its tab.
#include "toolkit/interface/ui/orvan_ui_base.h"

namespace zorp {

class SettingsPanelBase : public orvan::OrvanUIPanel {
 public:
  virtual void ShowSettingsPanel() { SetShowPanel(true); }
  virtual void HideSettingsPanel() { SetShowPanel(false); }
};

}  // namespace zorp
