#include "toolkit/interface/scenes/scene_so.h"

#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_load.h"

namespace orvan {

void SceneSO::Init() {
  sceneIsLoaded_ = false;
  sceneIsLoading_ = false;
}

void SceneSO::SceneLoaded() {
  sceneIsLoaded_ = true;
  sceneIsLoading_ = false;
  if (addSceneAudio) OrvanSFX::AddSceneAudio(clipGroups);
  if (sceneLoaded.HasSubscribers()) sceneLoaded.Invoke(*this);
  for (const SceneSOPtr& required : requiredScenes) {
    if (!required || required->SceneIsLoaded() || required->SceneIsLoading()) continue;
    LoadingControl::LoadScene(SceneLoad::Additive(required));
  }
}

void SceneSO::SceneLoadedOnInitiation() {
  sceneIsLoaded_ = true;
  sceneIsLoading_ = false;
  if (addSceneAudio) OrvanSFX::AddSceneAudio(clipGroups);
}

void SceneSO::SceneUnloaded() {
  sceneIsLoaded_ = false;
  if (sceneUnLoaded.HasSubscribers()) sceneUnLoaded.Invoke(*this);
  if (addSceneAudio) OrvanSFX::RemoveSceneAudio(clipGroups);
}

}  // namespace orvan
