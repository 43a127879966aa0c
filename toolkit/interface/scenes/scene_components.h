#pragma once
// Scene components that drive the loading controller from menus and buttons.
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/foundation/values/condition.h"
#include "toolkit/interface/scenes/scene_load.h"

namespace orvan {

// Takes the condition component on its own object, if any, when it wakes.
class ConditionalSceneAction : public engine::Component {
 public:
  bool hasCondition() const { return static_cast<bool>(loadCondition_); }

 protected:
  void Awake() override;
  bool Allowed() const { return !loadCondition_ || loadCondition_->conditionMet(); }

 private:
  engine::Ref<ICondition> loadCondition_;
};

// Loads one scene (or grants its held activation) through the controller.
class LoadScene : public ConditionalSceneAction {
 public:
  orvan::SceneLoadOperation sceneLoad;
  engine::Ref<ISceneFading> sceneFading;

  void LoadNewScene();
  void ActivateScene();
};

class UnloadScene : public ConditionalSceneAction {
 public:
  std::vector<SceneSOPtr> scenesToUnload;
  void UnloadScenes();
};

// Met when every listed "loaded" scene is open and none of the "unloaded" ones is.
class LoadSceneCondition : public engine::Component, public ICondition {
 public:
  std::vector<SceneSOPtr> scenesLoadedConditions;
  std::vector<SceneSOPtr> scenesUnLoadedConditions;
  bool conditionMet() const override;
};

// At its first frame: waits, fades, waits 4 s, then queues its load. The fade is required.
class SceneLoadTimer : public engine::Component {
 public:
  SceneLoadPtr sceneLoad;
  float secondsDelay = 0.0f;
  engine::Ref<ISceneFading> sceneFading;

 protected:
  void Start() override;

 private:
  engine::Routine Run();
};

class VRSceneFading;

// A timed load for the headset scenes: waits, fades from 0 to 1, waits loadTimer, then loads.
class VRLoadScene : public engine::Component {
 public:
  orvan::SceneLoadOperation sceneLoad;
  engine::Ref<VRSceneFading> sceneFading;
  float loadDelay = 0.0f;
  float loadTimer = 4.0f;

  void LoadNewScene();
  void ActivateScene();

 private:
  engine::Routine Run();
};

}  // namespace orvan
