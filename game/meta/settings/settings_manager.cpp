/*
 * Keeps the settings panels in step with their tabs and leaves the screen through the back button.
 * Tabs and panels are matched by index, so both lists must have the same order. The startup
 * routine switches the first tab on, subscribes to the tabs, and two frames later shows the first
 * panel itself, since no handler heard that first switch.
 */
#include "game/meta/settings/settings_manager.h"

#include "platform/ui/button.h"

namespace zorp {

engine::Routine SettingsManager::Run() {
  if (!toggles.empty() && toggles.front() && toggles.front()->Toggle()) toggles.front()->Toggle()->SetIsOn(true);
  for (const auto& toggle : toggles)
    if (toggle)
      toggle->toggleChanged.Subscribe(this, [this](bool isOn, orvan::OrvanUIToggle* sender) { OntoggleChanged(isOn, sender); });
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (SettingsPanelBase* first = PanelAt(0)) first->ShowSettingsPanel();
  if (backButton && backButton->Btn()) backButton->Btn()->onClick.Subscribe(this, [this] { BackButtonClicked(); });
}

SettingsPanelBase* SettingsManager::PanelAt(int index) const {
  // Tabs without a matching panel get null here, and the callers skip them.
  if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
  return panels[static_cast<size_t>(index)].Get();
}

void SettingsManager::OntoggleChanged(bool isOn, orvan::OrvanUIToggle* toggle) {
  if (!isOn) {
    // Hiding uses the tab's own ToggleIndex while the loop below uses its list position, so the
    // two must agree.
    if (SettingsPanelBase* panel = toggle ? PanelAt(toggle->ToggleIndex()) : nullptr) panel->HideSettingsPanel();
    return;
  }
  for (size_t i = 0; i < toggles.size(); ++i) {
    SettingsPanelBase* panel = PanelAt(static_cast<int>(i));
    if (!panel || !toggles[i]) continue;
    if (toggles[i]->IsOn())
      panel->ShowSettingsPanel();
    else
      panel->HideSettingsPanel();
  }
}

void SettingsManager::BackButtonClicked() {
  if (loadScene) loadScene->LoadNewScene();
  if (unloadScene) unloadScene->UnloadScenes();
}

}  // namespace zorp
