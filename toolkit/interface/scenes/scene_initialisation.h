#pragma once
// SceneInitialisation: the registry of every scene asset and the start-up of the scene set.
//
// It sits on the loading controller's object, which calls Init() when it wakes. It turns the
// engine's scene notifications into the assets' steps, opens the first additive scene when the
// program starts with the persistent scene alone, and raises Initiated once the start-up scene
// set is complete.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_so.h"

namespace orvan {

class SceneInitialisation : public engine::Component {
 public:
  static engine::WorldLocal<engine::Ref<SceneInitialisation>> instance;
  static engine::WorldLocal<bool> Initiated;

  bool useSceneInitialisation = true;
  std::vector<SceneSOPtr> scenes;

  SceneSOPtr persistentScene() const { return persistentScene_; }
  SceneSOPtr firstAdditiveScene() const { return firstAdditiveScene_; }

  void Init();
  static bool TryGetScene(const std::string& sceneName, SceneSOPtr& sceneSo);
  static void ResetInitialisation() { Initiated = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine StartUp();
  void LoadFromStart();
  void OnSceneLoaded(engine::Scene* scene);
  void OnSceneUnloaded(engine::Scene* scene);
  SceneSOPtr Find(const std::string& name) const;
  SceneSOPtr ResolveBuildPosition(int buildIndex, size_t fallback) const;

  std::map<std::string, SceneSOPtr> sceneDictionary_;
  SceneSOPtr persistentScene_;
  SceneSOPtr firstAdditiveScene_;
  engine::SubscriptionId loadedSubscription_ = 0;
  engine::SubscriptionId unloadedSubscription_ = 0;
};

// Turns one asset's two events into event lists for scene wiring.
class SceneSOEvents : public engine::Component {
 public:
  SceneSOPtr _sceneSo;
  engine::Event<> onSceneLoad;
  engine::Event<> onSceneUnload;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::SubscriptionId loaded_ = 0;
  engine::SubscriptionId unloaded_ = 0;
};

}  // namespace orvan
