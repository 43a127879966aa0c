#pragma once
// The developer overlay's menu: restart, quit, save, delete save, game speed, graphics quality
// and the version.
#include "platform/engine/core.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace orvan {

class DeveloperSettingsGlobalUI : public MenuBase {
 public:
  engine::Ref<OrvanUIButton> restartGameBtn;
  engine::Ref<OrvanUIButton> quitGameBtn;
  engine::Ref<OrvanUIButton> saveGameBtn;
  engine::Ref<OrvanUIButton> deleteSaveGameBtn;
  engine::Ref<OrvanUISlider> gameSpeedSlider;
  engine::Ref<engine::ui::Text> gameSpeedValueTxt;
  engine::Ref<engine::ui::Text> versionTxt;
  engine::Ref<engine::ui::Dropdown> graphicsDropdown;
};

}  // namespace orvan
