/*
 * Passes the scene requests set up on menu objects to LoadingControl's static calls. LoadScene and
 * UnloadScene ask their condition at the moment of the call, while the timer and headset routines
 * do their own waiting first.
 */
#include "toolkit/interface/scenes/scene_components.h"

#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_fading.h"


namespace orvan {

void ConditionalSceneAction::Awake() { loadCondition_ = engine::Ref<ICondition>(GetComponent<ICondition>()); }

void LoadScene::LoadNewScene() {
  if (Allowed()) LoadingControl::SceneLoadOperation(sceneLoad, sceneFading.Get());
}

void LoadScene::ActivateScene() {
  if (Allowed()) LoadingControl::ActivateScene(sceneLoad, sceneFading.Get());
}

void UnloadScene::UnloadScenes() {
  if (Allowed()) LoadingControl::UnloadScene(scenesToUnload);
}

bool LoadSceneCondition::conditionMet() const {
  // A missing entry fails this list but is ignored in the next one; with both lists empty the
  // condition is met.
  for (const auto& s : scenesLoadedConditions)
    if (!s || !s->SceneIsLoaded()) return false;
  for (const auto& s : scenesUnLoadedConditions)
    if (s && s->SceneIsLoaded()) return false;
  return true;
}

void SceneLoadTimer::Start() {
  if (!sceneFading) {
    engine::Log::Error("SceneLoadTimer on " + name() + " needs a fade");
    return;
  }
  StartRoutine(Run());
}

engine::Routine SceneLoadTimer::Run() {
  co_await engine::WaitForSeconds(secondsDelay);
  if (sceneFading) sceneFading->BeginFade(1);
  co_await engine::WaitForSeconds(4.0f);
  LoadingControl::LoadScene(sceneLoad);
}

void VRLoadScene::LoadNewScene() { StartRoutine(Run()); }

void VRLoadScene::ActivateScene() { LoadingControl::ActivateScene(sceneLoad, sceneFading.Get()); }

engine::Routine VRLoadScene::Run() {
  co_await engine::WaitForSeconds(loadDelay);
  if (sceneFading) sceneFading->BeginFade(0.0f, 1.0f);
  co_await engine::WaitForSeconds(loadTimer);
  // The operation adds its own delays and fade wait: with loadTimer 4, a 1 s fade and no further
  // delays, the load is queued 5 s after the first fade began.
  LoadingControl::SceneLoadOperation(sceneLoad, sceneFading.Get());
}

}  // namespace orvan
