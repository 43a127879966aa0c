/*
 * Moves a scene asset between its loaded and unloaded states and ties its clip groups and events
 * to those moves. The load and unload steps read the earlier loaded flag before changing it, so a
 * repeated call neither adds nor removes the clips twice.
 */
#include "toolkit/interface/scenes/scene_so.h"

#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_load.h"

namespace orvan {

void SceneSO::Init() {
  sceneIsLoaded_ = false;
  sceneIsLoading_ = false;
}

// Clip registrations are counted per adding scene, so each scene adds its groups once per load.
void SceneSO::SceneLoaded() {
  const bool wasLoaded = sceneIsLoaded_;
  sceneIsLoaded_ = true;
  sceneIsLoading_ = false;
  if (addSceneAudio && !wasLoaded) OrvanSFX::AddSceneAudio(clipGroups);
  if (sceneLoaded.HasSubscribers()) sceneLoaded.Invoke(*this);
  for (const SceneSOPtr& required : requiredScenes) {
    // This asset is already marked loaded here, so if A and B require each other, B's load skips A
    // and the chain ends.
    if (!required || required->SceneIsLoaded() || required->SceneIsLoading()) continue;
    LoadingControl::LoadScene(SceneLoad::Additive(required));
  }
}

void SceneSO::SceneLoadedOnInitiation() {
  const bool wasLoaded = sceneIsLoaded_;
  sceneIsLoaded_ = true;
  sceneIsLoading_ = false;
  if (addSceneAudio && !wasLoaded) OrvanSFX::AddSceneAudio(clipGroups);
}

void SceneSO::SceneUnloaded() {
  const bool wasLoaded = sceneIsLoaded_;
  sceneIsLoaded_ = false;
  if (sceneUnLoaded.HasSubscribers()) sceneUnLoaded.Invoke(*this);
  if (addSceneAudio && wasLoaded) OrvanSFX::RemoveSceneAudio(clipGroups);
}

}  // namespace orvan
