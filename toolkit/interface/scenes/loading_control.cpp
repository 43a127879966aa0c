/*
 * Runs scene loads one at a time through a queue owned by a single controller. The static entry
 * points look that controller up and hand over to it; delayed requests first pass through the
 * Delayed routine, which waits, fades and then queues the load or grants an activation. _LoadScene
 * starts LoadViaAsync only when none is running, and that routine starts the next one itself when
 * it ends. _UnloadScene uses current_ and the queue to choose between unloading, deferring and
 * cancelling.
 */
#include "toolkit/interface/scenes/loading_control.h"

#include <algorithm>

namespace orvan {

engine::WorldLocal<engine::Ref<LoadingControl>> LoadingControl::instance;

namespace {
// Gives the controller, or logs what is dropped and gives null: a request made before the
// controller wakes or after it is destroyed is lost, not kept for later.
LoadingControl* Live(const std::string& what) {
  LoadingControl* control = LoadingControl::instance->Get();
  if (!control) engine::Log::Warning("No loading controller: " + what + " dropped");
  return control;
}
std::string NameOf(const SceneLoadPtr& load) {
  return load && load->sceneToLoad ? load->sceneToLoad->sceneName : std::string("(no scene)");
}
}  // namespace

void LoadingControl::Awake() {
  // A second controller removes itself and must return at once, because going on would make it
  // replace the shared instance.
  if (*instance) {
    engine::Object::DestroyImmediate(&gameObject());
    return;
  }
  if (auto* registry = GetComponent<SceneInitialisation>()) {
    sceneInitialisation_ = engine::Ref<SceneInitialisation>(registry);
    registry->Init();
  }
  transform().SetParent(nullptr, true);
  world().scenes().DontDestroyOnLoad(gameObject());
  instance = engine::Ref<LoadingControl>(this);
  HideMenu();  // the loading panel starts hidden; its canvas turns off 2 s later
}

// ---- Static entry points ------------------------------------------------------------------------

void LoadingControl::SceneLoadOperation(const orvan::SceneLoadOperation& operation, ISceneFading* fading) {
  if (LoadingControl* c = Live("load of " + NameOf(operation.sceneToLoad)))
    c->StartRoutine(c->Delayed(operation, engine::Ref<ISceneFading>(fading), false));
}

void LoadingControl::ActivateScene(const orvan::SceneLoadOperation& operation, ISceneFading* fading) {
  engine::Log::Info("activate delay");
  if (LoadingControl* c = Live("activation of " + NameOf(operation.sceneToLoad)))
    c->StartRoutine(c->Delayed(operation, engine::Ref<ISceneFading>(fading), true));
}

void LoadingControl::LoadScene(SceneLoadPtr load) {
  if (LoadingControl* c = Live("load of " + NameOf(load))) c->_LoadScene(std::move(load));
}

void LoadingControl::UnloadScene(const std::vector<SceneSOPtr>& scenes) {
  if (LoadingControl* c = Live("unload")) c->_UnloadScene(scenes);
}

void LoadingControl::ResetInitialisation() {
  if (LoadingControl* c = instance->Get()) engine::Object::DestroyImmediate(&c->gameObject());
}

bool LoadingControl::IsLoading() {
  // Looked up without Live, because StartUp polls this while it waits and a missing controller
  // would log a warning at each poll.
  LoadingControl* c = instance->Get();
  return c && c->isLoading_;
}

// ---- Queue ----------------------------------------------------------------------------------------

engine::Routine LoadingControl::Delayed(orvan::SceneLoadOperation operation, engine::Ref<ISceneFading> fading, bool activate) {
  // The routine works on its own copy of the operation, since the caller's may be gone after the
  // first wait.
  if (operation.loadDelay > 0.0f) co_await engine::WaitForSeconds(operation.loadDelay);
  float fadeWait = 0.0f;
  if (fading) {
    fading->BeginFade(1);
    const float speed = fading->FadeSpeed();
    fadeWait = speed > 0.0f ? 1.0f / speed : 0.0f;  // a speed of 0 is an instant fade
  }
  if (operation.loadDelayAfterFade > 0.0f) co_await engine::WaitForSeconds(operation.loadDelayAfterFade);
  // Both waits count from the start of the fade and add up. With loadDelay 1, a fade speed of 0.5
  // and loadDelayAfterFade 0.25, the fade starts at 1 s and the load is queued at 1 + 0.25 + 2 =
  // 3.25 s.
  if (fadeWait > 0.0f) co_await engine::WaitForSeconds(fadeWait);
  if (activate) {
    if (operation.sceneToLoad) operation.sceneToLoad->SetSceneActivation();
  } else {
    _LoadScene(operation.sceneToLoad);
  }
}

void LoadingControl::_LoadScene(SceneLoadPtr load) {
  if (!load || !load->sceneToLoad) {
    engine::Log::Warning("Scene load request without a scene dropped");
    return;
  }
  SceneSO& scene = *load->sceneToLoad;
  // An open or already loading scene needs no second load, unless the request also has to remove
  // the active scene.
  if ((scene.SceneIsLoaded() || scene.SceneIsLoading()) && !load->removeActiveScene) return;
  const bool queued = std::any_of(sceneLoaders_.begin(), sceneLoaders_.end(),
                                  [&](const SceneLoadPtr& q) { return q->sceneToLoad->sceneName == scene.sceneName; });
  if (!queued) {
    scene.SetSceneIsLoading(true);
    sceneLoaders_.push_back(load);
  }
  if (!sceneLoaders_.empty() && !isLoading_) StartRoutine(LoadViaAsync(sceneLoaders_.front()));
}

void LoadingControl::_UnloadScene(const std::vector<SceneSOPtr>& scenes) {
  for (const SceneSOPtr& scene : scenes) {
    if (!scene) continue;
    if (scene->sceneName == PersistentName()) {
      engine::Log::Warning("The persistent scene " + scene->sceneName + " is never unloaded");
      continue;
    }
    if (scene->SceneIsLoaded()) {
      world().scenes().UnloadSceneAsync(scene->sceneName);
      continue;
    }
    // Tested before the queue, because during the panel wait the current request is still at the
    // front of it, and erasing it there would not stop its routine.
    if (current_ && current_->sceneToLoad == scene) {
      unloadAfterLoad_.push_back(scene);  // it is loading now: unload it once it has
      continue;
    }
    auto queued = std::find_if(sceneLoaders_.begin(), sceneLoaders_.end(), [&](const SceneLoadPtr& q) { return q->sceneToLoad == scene; });
    if (queued != sceneLoaders_.end()) {
      sceneLoaders_.erase(queued);  // not started yet: the load is cancelled
      // Without this reset _LoadScene would take the scene for loading and ignore later plain
      // requests for it.
      scene->SetSceneIsLoading(false);
    }
  }
}

std::string LoadingControl::PersistentName() const {
  SceneInitialisation* registry = sceneInitialisation_.Get();
  const SceneSOPtr persistent = registry ? registry->persistentScene() : nullptr;
  return persistent ? persistent->sceneName : world().scenes().NameOfBuildIndex(0);
}

bool LoadingControl::IsPersistent(const engine::Scene* scene) const {
  return scene && scene->name() == PersistentName();
}

void LoadingControl::CloseOtherScenes(engine::Scene* keep) {
  for (engine::Scene* scene : world().scenes().loadedScenes())
    if (scene != keep && !IsPersistent(scene)) world().scenes().UnloadSceneAsync(scene);
}

engine::Routine LoadingControl::LoadViaAsync(SceneLoadPtr load) {
  isLoading_ = true;
  current_ = load;
  SceneSO& scene = *load->sceneToLoad;
  scene.SetSceneIsLoading(true);
  engine::SceneManager& sm = world().scenes();

  if (load->showUI) {
    ShowMenu();
    if (panelShowTime > 0.0f) co_await engine::WaitForSeconds(panelShowTime);
  }
  // Removed only after the panel wait, so a repeat request made during that wait is found in the
  // queue and not added twice.
  if (!sceneLoaders_.empty() && sceneLoaders_.front() == load) sceneLoaders_.pop_front();

  if (load->removeActiveScene) {
    engine::Scene* active = sm.GetActiveScene();
    if (IsPersistent(active)) {
      engine::Log::Warning("The persistent scene is never removed by a scene load");
    } else if (auto unload = sm.UnloadSceneAsync(active)) {
      while (!unload->isDone()) co_await engine::NextFrame();
    }
  }

  // A single-mode request replaces the screens but keeps the persistent scene.
  const bool single = load->loadSceneMode == engine::LoadSceneMode::Single;
  // Loaded additively even for a single-mode request, since a real single load would close the
  // persistent scene too; the other scenes are closed below, once the new one is active.
  auto operation = sm.LoadSceneAsync(scene.sceneName, engine::LoadSceneMode::Additive);
  if (!operation) {
    engine::Log::Error("Scene load failed: " + scene.sceneName);
    scene.SetSceneIsLoading(false);
  } else {
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
      // A request with sceneActivationOverride is held in this loop, asked again frame by frame
      // until SceneActivate() returns true, and the requests queued behind it wait as well.
      if (operation->progress() <= 0.9f && (!load->sceneActivationOverride || load->SceneActivate())) {
        operation->allowSceneActivation = true;
        co_await engine::NextFrame();
      }
      co_await engine::NextFrame();
    }
    if (single) {
      sm.SetActiveScene(operation->scene());
      CloseOtherScenes(operation->scene());
    }
    if (load->callback) load->callback();
  }

  if (load->showUI) {
    HideMenu();
    if (panelShowTime > 0.0f) co_await engine::WaitForSeconds(panelShowTime);
  }
  load->ResetSceneActivation();
  co_await engine::NextFrame();

  auto pending = std::find(unloadAfterLoad_.begin(), unloadAfterLoad_.end(), load->sceneToLoad);
  if (pending != unloadAfterLoad_.end()) {
    unloadAfterLoad_.erase(pending);
    if (scene.SceneIsLoaded()) sm.UnloadSceneAsync(scene.sceneName);
  }
  current_ = nullptr;
  // isLoading_ stays true from one request to the next, so a _LoadScene call in between only
  // queues and cannot start a second routine beside this chain.
  if (!sceneLoaders_.empty()) StartRoutine(LoadViaAsync(sceneLoaders_.front()));
  else isLoading_ = false;
}

}  // namespace orvan
