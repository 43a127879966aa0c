#pragma once
// LoadingControl: the one persistent loading controller every scene change goes through.
//
// Load requests are queued and run one after another as asynchronous loads, optionally behind the
// loading panel, after a delay and a fade, and with activation held until granted. Unloads start at
// once. IsLoading stays true from the first request until the queue is empty.
//
// Beyond the plain queue it keeps these promises: a failed load is logged and the queue goes on;
// unloading a queued scene cancels its load and unloading a loading scene unloads it once it has
// loaded; a single-mode or remove-active-scene request never closes the persistent scene.
#include <deque>
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_initialisation.h"
#include "toolkit/interface/scenes/scene_load.h"
#include "toolkit/interface/ui/menu_base.h"

namespace orvan {

// The controller is a menu: its panel is the loading panel shown around requests with showUI.
class LoadingControl : public MenuBase {
 public:
  static engine::WorldLocal<engine::Ref<LoadingControl>> instance;

  // How long the loading panel is given to show before a load and to hide after it.
  float panelShowTime = 0.5f;

  // Delayed, faded load (the fade may be null).
  static void SceneLoadOperation(const orvan::SceneLoadOperation& operation, ISceneFading* fading);
  // The same delays and fade, then grants the request's held activation.
  static void ActivateScene(const orvan::SceneLoadOperation& operation, ISceneFading* fading);
  static void LoadScene(SceneLoadPtr load);
  static void UnloadScene(const std::vector<SceneSOPtr>& scenes);
  // Destroys the controller (and the registry beside it) for a restart of the persistent scene.
  static void ResetInitialisation();
  // False when there is no controller.
  static bool IsLoading();

  void _LoadScene(SceneLoadPtr load);
  void _UnloadScene(const std::vector<SceneSOPtr>& scenes);
  size_t queuedRequests() const { return sceneLoaders_.size(); }

 protected:
  void Awake() override;

 private:
  engine::Routine Delayed(orvan::SceneLoadOperation operation, engine::Ref<ISceneFading> fading, bool activate);
  engine::Routine LoadViaAsync(SceneLoadPtr load);
  void CloseOtherScenes(engine::Scene* keep);
  std::string PersistentName() const;
  bool IsPersistent(const engine::Scene* scene) const;

  std::deque<SceneLoadPtr> sceneLoaders_;
  SceneLoadPtr current_;
  std::vector<SceneSOPtr> unloadAfterLoad_;
  bool isLoading_ = false;
  engine::Ref<SceneInitialisation> sceneInitialisation_;
};

}  // namespace orvan
