#pragma once
// SettingsManager: the tab row of the settings screen. Tab i shows panel i; the back button
// opens the screen it came from and closes this one.
//
// At the first frame the first tab is switched on (before listening, so that change is not
// heard); two frames later the first panel shows and the back button is bound. Turning a tab off
// hides only its own panel; turning one on shows exactly the panels whose tabs are on.
#include <vector>

#include "game/meta/settings/settings_panel_base.h"
#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace zorp {

class SettingsManager : public engine::Component {
 public:
  std::vector<engine::Ref<SettingsPanelBase>> panels;
  std::vector<engine::Ref<orvan::OrvanUIToggle>> toggles;
  engine::Ref<orvan::OrvanUIButton> backButton;
  engine::Ref<orvan::LoadScene> loadScene;
  engine::Ref<orvan::UnloadScene> unloadScene;

  void OntoggleChanged(bool isOn, orvan::OrvanUIToggle* toggle);
  void BackButtonClicked();

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  engine::Routine Run();
  SettingsPanelBase* PanelAt(int index) const;
};

}  // namespace zorp
