#include "toolkit/interface/settings/developer_settings.h"

#include "toolkit/interface/scenes/loading_control.h"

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
  if (!scene || scene->SceneIsLoading()) co_return;
  const bool wasOpen = showDeveloperSettings;
  showDeveloperSettings = !showDeveloperSettings;
  if (wasOpen) {
    if (!scene->SceneIsLoaded()) co_return;
    onDeveloperOptionsChanged->Invoke(false);
    LoadingControl::UnloadScene({scene});
    co_await engine::WaitWhile([scene] { return scene->SceneIsLoaded(); });
  } else {
    if (scene->SceneIsLoaded()) co_return;
    LoadingControl::SceneLoadOperation(_devScene, nullptr);
    co_await engine::WaitUntil([scene] { return scene->SceneIsLoaded(); });
    onDeveloperOptionsChanged->Invoke(true);
  }
}

void DeveloperSettings::DeveloperOptionsOnperformed(bool fromGamepad) {
  if (fromGamepad && !showDeveloperSettings) {
    const double now = world().time().time();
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
  const int index = active && active->buildIndex() >= 0 ? active->buildIndex() : 0;
  world.scenes().LoadScene(index, engine::LoadSceneMode::Single);
}

}  // namespace orvan
