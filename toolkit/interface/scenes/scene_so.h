#pragma once
// SceneSO: the data asset that names a scene for the scene flow, with the scenes that must open
// beside it, its own sound clips, two run-time flags and its loaded/unloaded events.
//
// Assets are shared objects: every holder of the same asset sees the same flags. They are read
// from JSON (data/scenes) and never write their flags anywhere.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "toolkit/interface/audio/clip_info.h"

namespace orvan {

class SceneSO;
using SceneSOPtr = std::shared_ptr<SceneSO>;
using SceneEvent = engine::Event<SceneSO&>;

class SceneSO {
 public:
  std::string sceneName;
  std::vector<SceneSOPtr> requiredScenes;
  bool addSceneAudio = false;
  std::vector<ClipGroupPtr> clipGroups;

  SceneEvent sceneLoaded;
  SceneEvent sceneUnLoaded;

  bool SceneIsLoaded() const { return sceneIsLoaded_; }
  bool SceneIsLoading() const { return sceneIsLoading_; }
  void SetSceneIsLoading(bool loading) { sceneIsLoading_ = loading; }

  // Clears both run-time flags.
  void Init();
  // The scene loaded after start-up: flags, scene audio, event, required scenes.
  void SceneLoaded();
  // The scene found open, or finished loading, during start-up: marked loaded (and no longer
  // loading, so it can load again after an unload), scene audio registered, nothing raised.
  void SceneLoadedOnInitiation();
  void SceneUnloaded();

 private:
  bool sceneIsLoaded_ = false;
  bool sceneIsLoading_ = false;
};

}  // namespace orvan
