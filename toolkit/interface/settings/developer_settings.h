#pragma once
// DeveloperSettings: the controller of the developer overlay.
//
// In this game the overlay never opens: nothing calls the toggle and CanShowDevUI() is false.
// What the game uses is the restart road, ReloadScene(), and its hook onReloadGame, which runs
// before anything is reset so the root manager is gone before the persistent scene reloads.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/input/action_asset.h"
#include "toolkit/interface/scenes/scene_load.h"

namespace orvan {

class DeveloperSettingsGlobalUI;
class GameGraphicSettings;

class DeveloperSettings : public engine::Component {
 public:
  static engine::WorldLocal<engine::Ref<DeveloperSettings>> Instance;
  static engine::WorldLocal<bool> LoadedDeveloperSettings;
  static engine::WorldLocal<engine::Event<bool>> onDeveloperOptionsChanged;
  static engine::WorldLocal<engine::Event<>> onReloadGame;

  bool showDeveloperSettings = true;
  bool debugShowCursor = false;
  // The overlay scene's load request.
  orvan::SceneLoadOperation _devScene;
  // The settings input asset; its "DeveloperOptions" action is deliberately left unbound.
  std::shared_ptr<engine::input::ActionAsset> SettingsControls;
  engine::Ref<GameGraphicSettings> gameGraphicSettings;

  // The overlay menu: found among all loaded objects, inactive ones included, then remembered.
  DeveloperSettingsGlobalUI* devUI();
  // Wires the overlay menu once its scene has loaded.
  void DevSceneLoaded();

  static bool CanShowDevUI() { return false; }
  static bool ShowDeveloperSettings();
  static bool DebugShowCursor();

  // Opens or closes the overlay scene. The first toggle counts as a close.
  void SetDevUI();
  // A press of the toggle button: from a gamepad while closed it takes three presses, each
  // within 0.25 s of the previous one; any other press toggles at once.
  void DeveloperOptionsOnperformed(bool fromGamepad);
  // Restart: hook, loading controller and start-up reset, active scene reloaded alone.
  static void ReloadScene();

 protected:
  void Awake() override;

 private:
  engine::Routine Toggle();
  void SetGameSpeed(float value);
  int gamePadPresses_ = 0;
  double gameTimeAfterPress_ = 0.0;
  std::string orvanTimeID_;
  engine::Ref<DeveloperSettingsGlobalUI> devUI_;
};

}  // namespace orvan
