#pragma once
// DataSettingsPanel: the delete-save road. "Delete save" asks for confirmation; Yes deletes the
// save folder and every preference and restarts the game from the persistent scene (the crate
// stock is carried over); No goes back.
#include "game/meta/settings/settings_panel_base.h"
#include "platform/engine/core.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class DataSettingsPanel : public SettingsPanelBase {
 public:
  engine::Ref<orvan::OrvanUIPanel> mainPanel;
  engine::Ref<orvan::OrvanUIPanel> deleteSaveConfirmationPanel;
  engine::Ref<orvan::OrvanUIButton> deleteSaveDate;
  engine::Ref<orvan::OrvanUIButton> deleteSaveYesButton;
  engine::Ref<orvan::OrvanUIButton> deleteSaveNoButton;

  void ShowSettingsPanel() override;
  void HideSettingsPanel() override;
  void DeleteSaveDate();
  void DeleteSaveNo();
  void DeleteSaveYes();

 protected:
  void Start() override;

 private:
  void ShowPages(bool main, bool confirmation);
};

// LanguageSettingsPanel: carries the locale cycler; nothing of its own.
class LanguageSettingsPanel : public SettingsPanelBase {};

}  // namespace zorp
