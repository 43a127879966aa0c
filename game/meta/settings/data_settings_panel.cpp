/*
 * Moves one settings panel between its main page and a delete confirmation page. Every page change
 * goes through ShowPages, which sets both pages together, and its callers ask for one of them at
 * most.
 */
#include "game/meta/settings/data_settings_panel.h"

#include "game/match/spine/game_manager.h"
#include "platform/ui/button.h"

namespace zorp {

namespace {
void Bind(const engine::Ref<orvan::OrvanUIButton>& button, engine::Component* owner, std::function<void()> action) {
  if (button && button->Btn()) button->Btn()->onClick.Subscribe(owner, std::move(action));
}
}  // namespace

void DataSettingsPanel::Start() {
  Bind(deleteSaveDate, this, [this] { DeleteSaveDate(); });
  Bind(deleteSaveYesButton, this, [this] { DeleteSaveYes(); });
  Bind(deleteSaveNoButton, this, [this] { DeleteSaveNo(); });
}

void DataSettingsPanel::ShowPages(bool main, bool confirmation) {
  if (mainPanel) mainPanel->SetShowPanel(main);
  if (deleteSaveConfirmationPanel) deleteSaveConfirmationPanel->SetShowPanel(confirmation);
}

void DataSettingsPanel::ShowSettingsPanel() {
  SetShowPanel(true);
  // Opening resets the pages, so a confirmation left open earlier does not come back.
  ShowPages(true, false);
}

void DataSettingsPanel::HideSettingsPanel() {
  SetShowPanel(false);
  ShowPages(false, false);
}

void DataSettingsPanel::DeleteSaveDate() { ShowPages(false, true); }
void DataSettingsPanel::DeleteSaveNo() { ShowPages(true, false); }

void DataSettingsPanel::DeleteSaveYes() {
  // The confirmation is closed before the restart is requested, so the panel is already back on
  // its main page.
  ShowPages(true, false);
  GameManager::DeleteSaveAndRestart();
}

}  // namespace zorp
