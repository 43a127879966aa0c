/*
 * Opens and closes the overlay scene, wires its menu and restarts the game. A toggle runs as a
 * routine: it flips the shown flag, asks LoadingControl to load or unload the scene, then waits on
 * the scene asset's loaded flag. Only after a load does it look up the menu and connect the
 * buttons, slider and dropdown to their actions. The static queries read the instance that Awake
 * stores, while a restart needs no instance at all.
 */
#include "toolkit/interface/settings/developer_settings.h"

#include <cstdio>

#include "platform/render/quality_settings.h"
#include "toolkit/foundation/save/game_save.h"
#include "toolkit/foundation/screen/application_host.h"
#include "toolkit/foundation/time/orvan_time.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/settings/developer_settings_global_ui.h"
#include "toolkit/interface/settings/game_graphic_settings.h"

namespace orvan {

engine::WorldLocal<engine::Ref<DeveloperSettings>> DeveloperSettings::Instance;
engine::WorldLocal<bool> DeveloperSettings::LoadedDeveloperSettings(false);
engine::WorldLocal<engine::Event<bool>> DeveloperSettings::onDeveloperOptionsChanged;
engine::WorldLocal<engine::Event<>> DeveloperSettings::onReloadGame;

void DeveloperSettings::Awake() {
  Instance = engine::Ref<DeveloperSettings>(this);
  LoadedDeveloperSettings = true;
}

bool DeveloperSettings::ShowDeveloperSettings() {
  // Without an instance the answer is false, even though the field itself starts as true.
  DeveloperSettings* d = Instance->Get();
  return d && d->showDeveloperSettings;
}

bool DeveloperSettings::DebugShowCursor() {
  DeveloperSettings* d = Instance->Get();
  return d && d->debugShowCursor;
}

void DeveloperSettings::SetDevUI() { StartRoutine(Toggle()); }

engine::Routine DeveloperSettings::Toggle() {
  const SceneSOPtr scene = _devScene.sceneToLoad ? _devScene.sceneToLoad->sceneToLoad : nullptr;
  // A toggle during a load is dropped before the flag flips, so the flag still matches the load
  // under way.
  if (!scene || scene->SceneIsLoading()) co_return;
  const bool wasOpen = showDeveloperSettings;
  showDeveloperSettings = !showDeveloperSettings;
  if (wasOpen) {
    if (!scene->SceneIsLoaded()) co_return;
    // The menu is hidden and listeners are told before the unload is requested, while the menu's
    // objects still exist.
    if (DeveloperSettingsGlobalUI* ui = devUI()) ui->HideMenu();
    onDeveloperOptionsChanged->Invoke(false);
    LoadingControl::UnloadScene({scene});
    co_await engine::WaitWhile([scene] { return scene->SceneIsLoaded(); });
  } else {
    if (scene->SceneIsLoaded()) co_return;
    LoadingControl::SceneLoadOperation(_devScene, nullptr);
    // The menu lives in the scene being loaded, so wiring it and telling listeners must wait until
    // the asset reports loaded.
    co_await engine::WaitUntil([scene] { return scene->SceneIsLoaded(); });
    DevSceneLoaded();
    onDeveloperOptionsChanged->Invoke(true);
    if (DeveloperSettingsGlobalUI* ui = devUI()) ui->ShowMenu();
  }
}

DeveloperSettingsGlobalUI* DeveloperSettings::devUI() {
  if (!devUI_) {
    // An empty search is not remembered, so a call made before the overlay scene is open does not
    // stop a later one from finding the menu.
    auto found = world().FindObjectsByType<DeveloperSettingsGlobalUI>(true);
    if (!found.empty()) devUI_ = engine::Ref<DeveloperSettingsGlobalUI>(found.front());
  }
  return devUI_.Get();
}

void DeveloperSettings::DevSceneLoaded() {
  const SceneSOPtr scene = _devScene.sceneToLoad ? _devScene.sceneToLoad->sceneToLoad : nullptr;
  DeveloperSettingsGlobalUI* ui = devUI();
  if (!ui || (scene && !scene->SceneIsLoaded())) return;
  if (showDeveloperSettings) ui->ShowMenu();
  else ui->HideMenu();

  if (auto* dropdown = ui->graphicsDropdown.Get()) {
    std::vector<engine::ui::Dropdown::Option> options;
    for (const std::string& name : engine::render::QualitySettings::names()) options.push_back({name, ""});
    dropdown->SetOptions(options);
    // The current level is shown without raising the change event, so opening the menu does not
    // apply a quality level again.
    dropdown->SetValueWithoutNotify(engine::render::QualitySettings::GetQualityLevel());
    dropdown->onValueChanged.Subscribe(this, [this](int index) {
      if (GameGraphicSettings* g = gameGraphicSettings.Get()) g->ChangeQualityLevel(index);
    });
  }
  // Skips a button that is not assigned or has no engine button, so a menu may leave out some of
  // them.
  auto bind = [this](const engine::Ref<OrvanUIButton>& button, std::function<void()> action) {
    if (button && button->Btn()) button->Btn()->onClick.Subscribe(this, std::move(action));
  };
  bind(ui->restartGameBtn, [] { ReloadScene(); });
  bind(ui->quitGameBtn, [] { ApplicationHost::Current().Quit(); });
  bind(ui->saveGameBtn, [] { GameSave::Save(); });
  bind(ui->deleteSaveGameBtn, [] { GameSave::DeleteRootFolder(); });

  if (ui->gameSpeedSlider && ui->gameSpeedSlider->Slider()) {
    engine::ui::Slider* slider = ui->gameSpeedSlider->Slider();
    slider->SetRange(0.0f, 10.0f);
    slider->SetValueWithoutNotify(1.0f);
    if (ui->gameSpeedValueTxt) ui->gameSpeedValueTxt->SetText("x1");
    slider->onValueChanged.Subscribe(this, [this](float value) { SetGameSpeed(value); });
  }
  if (ui->versionTxt) ui->versionTxt->SetText("v." + ApplicationHost::Current().version());
}

void DeveloperSettings::SetGameSpeed(float value) {
  if (DeveloperSettingsGlobalUI* ui = devUI(); ui && ui->gameSpeedValueTxt) {
    char label[32];
    // Two decimals are kept: a value of 2.5 reads "x2.50".
    std::snprintf(label, sizeof label, "x%.2f", static_cast<double>(value));
    ui->gameSpeedValueTxt->SetText(label);
  }
  // The previous time behaviour is reset before the next is added, so dragging the slider does not
  // pile up one behaviour per value.
  if (!orvanTimeID_.empty()) OrvanTime::ResetTime(orvanTimeID_);
  orvanTimeID_ = OrvanTime::AddTimeBehaviour(value, 0.1f, 0.1f, 0.0f);
}

void DeveloperSettings::DeveloperOptionsOnperformed(bool fromGamepad) {
  if (fromGamepad && !showDeveloperSettings) {
    const double now = world().time().time();
    // Presses at 1.00, 1.20 and 1.40 s count 1, 2, 3 and toggle; with the second at 1.30 s the gap
    // is 0.30 s and the count starts again at 1.
    if (gamePadPresses_ == 0 || now - gameTimeAfterPress_ > 0.25) gamePadPresses_ = 1;
    else ++gamePadPresses_;
    if (gamePadPresses_ >= 3) {
      gamePadPresses_ = 0;
      SetDevUI();
      return;
    }
    gameTimeAfterPress_ = now;
    return;
  }
  SetDevUI();
}

void DeveloperSettings::ReloadScene() {
  if (onReloadGame->HasSubscribers()) onReloadGame->Invoke();
  LoadingControl::ResetInitialisation();
  SceneInitialisation::ResetInitialisation();
  engine::World& world = engine::World::Current();
  engine::Scene* active = world.scenes().GetActiveScene();
  // Falls back to build index 0 when there is no active scene or its build index is negative.
  const int index = active && active->buildIndex() >= 0 ? active->buildIndex() : 0;
  world.scenes().LoadScene(index, engine::LoadSceneMode::Single);
}

}  // namespace orvan
