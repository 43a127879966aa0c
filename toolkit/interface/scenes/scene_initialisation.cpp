/*
 * Keeps the scene assets by name and tells each one when its scene opens or closes. LoadingControl
 * calls Init as it wakes, which fills the dictionary that the lookups read. StartUp then waits for
 * running loads, reports the scenes already open and at the end sets Initiated, which decides how
 * OnSceneLoaded and OnSceneUnloaded treat later changes. SceneSOEvents passes the events of one
 * asset on to its own.
 */
#include "toolkit/interface/scenes/scene_initialisation.h"

#include "toolkit/interface/scenes/loading_control.h"

namespace orvan {

engine::WorldLocal<engine::Ref<SceneInitialisation>> SceneInitialisation::instance;
engine::WorldLocal<bool> SceneInitialisation::Initiated(false);

void SceneInitialisation::Init() {
  instance = engine::Ref<SceneInitialisation>(this);
  sceneDictionary_.clear();
  for (const SceneSOPtr& scene : scenes) {
    if (!scene) continue;
    if (!sceneDictionary_.emplace(scene->sceneName, scene).second) {
      engine::Log::Error("Scene asset registered twice: " + scene->sceneName + " (the first one is kept)");
      continue;
    }
    scene->Init();
  }
  persistentScene_ = ResolveBuildPosition(0, 0);
  firstAdditiveScene_ = ResolveBuildPosition(1, 1);
}

SceneSOPtr SceneInitialisation::ResolveBuildPosition(int buildIndex, size_t fallback) const {
  // The build order decides first, and the list position counts only when the build scene has no
  // asset. With a single listed scene and no match for index 1, firstAdditiveScene_ is null and
  // LoadFromStart does nothing.
  if (SceneSOPtr found = Find(world().scenes().NameOfBuildIndex(buildIndex))) return found;
  return fallback < scenes.size() ? scenes[fallback] : nullptr;
}

SceneSOPtr SceneInitialisation::Find(const std::string& name) const {
  auto it = sceneDictionary_.find(name);
  return it == sceneDictionary_.end() ? nullptr : it->second;
}

bool SceneInitialisation::TryGetScene(const std::string& sceneName, SceneSOPtr& sceneSo) {
  sceneSo = nullptr;
  if (SceneInitialisation* registry = instance->Get()) sceneSo = registry->Find(sceneName);
  return sceneSo != nullptr;
}

void SceneInitialisation::OnEnable() {
  auto& sm = world().scenes();
  loadedSubscription_ = sm.sceneLoaded.Subscribe(this, [this](engine::Scene* s, engine::LoadSceneMode) { OnSceneLoaded(s); });
  unloadedSubscription_ = sm.sceneUnloaded.Subscribe(this, [this](engine::Scene* s) { OnSceneUnloaded(s); });
}

void SceneInitialisation::OnDisable() {
  auto& sm = world().scenes();
  sm.sceneLoaded.Unsubscribe(loadedSubscription_);
  sm.sceneUnloaded.Unsubscribe(unloadedSubscription_);
}

void SceneInitialisation::Start() { StartRoutine(StartUp()); }

engine::Routine SceneInitialisation::StartUp() {
  Initiated = false;
  co_await engine::WaitWhile([] { return LoadingControl::IsLoading(); });
  // No wait lies between taking this list and its last use, so the scene pointers are not carried
  // over into a later frame.
  const std::vector<engine::Scene*> open = world().scenes().loadedScenes();
  if (useSceneInitialisation && open.size() == 1) LoadFromStart();
  // Two separate loops, so each open asset has had its initiation call before the first
  // SceneLoaded runs.
  for (engine::Scene* scene : open)
    if (SceneSOPtr asset = Find(scene->name())) asset->SceneLoadedOnInitiation();
  for (engine::Scene* scene : open)
    if (SceneSOPtr asset = Find(scene->name())) asset->SceneLoaded();
  co_await engine::WaitWhile([] { return LoadingControl::IsLoading(); });
  Initiated = true;
}

void SceneInitialisation::LoadFromStart() {
  const std::vector<engine::Scene*> open = world().scenes().loadedScenes();
  if (open.empty() || !persistentScene_ || !firstAdditiveScene_) return;
  if (open.front()->name() == persistentScene_->sceneName) LoadingControl::LoadScene(SceneLoad::Additive(firstAdditiveScene_));
}

void SceneInitialisation::OnSceneLoaded(engine::Scene* scene) {
  SceneSOPtr asset = Find(scene->name());
  if (!asset) return;
  if (*Initiated) asset->SceneLoaded();
  else asset->SceneLoadedOnInitiation();
}

void SceneInitialisation::OnSceneUnloaded(engine::Scene* scene) {
  if (!*Initiated) return;
  if (SceneSOPtr asset = Find(scene->name())) asset->SceneUnloaded();
}

// ---- SceneSOEvents -------------------------------------------------------------------------------

void SceneSOEvents::OnEnable() {
  if (!_sceneSo) return;
  // OnDisable unsubscribes through the same field, so _sceneSo must not be swapped while this
  // component is enabled.
  loaded_ = _sceneSo->sceneLoaded.Subscribe(this, [this](SceneSO&) { onSceneLoad.Invoke(); });
  unloaded_ = _sceneSo->sceneUnLoaded.Subscribe(this, [this](SceneSO&) { onSceneUnload.Invoke(); });
}

void SceneSOEvents::OnDisable() {
  if (!_sceneSo) return;
  _sceneSo->sceneLoaded.Unsubscribe(loaded_);
  _sceneSo->sceneUnLoaded.Unsubscribe(unloaded_);
}

void SceneSOEvents::Start() {
  // A scene that opened before this component subscribed has already raised its event, so its load
  // is reported here instead.
  if (_sceneSo && _sceneSo->SceneIsLoaded()) onSceneLoad.Invoke();
}

}  // namespace orvan
