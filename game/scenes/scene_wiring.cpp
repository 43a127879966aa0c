/*
 * Looks scene names up among the scene assets and adds the toolkit components that load or unload
 * them; a name without an asset is logged as an error while the screen is being built.
 */
#include "game/scenes/front_end_scenes.h"

#include "platform/engine/base/log.h"
#include "toolkit/interface/scenes/scene_catalogue.h"

namespace zorp::scene_wiring {

orvan::SceneSOPtr Asset(const SceneAssets& scenes, SceneName name) {
  orvan::SceneSOPtr scene = orvan::SceneCatalogue::Find(scenes, name.str());
  if (!scene) engine::Log::Error("Scene \"" + name.str() + "\" is not among the scene assets");
  return scene;
}

orvan::LoadScene* AdditiveLoad(engine::GameObject& object, const SceneAssets& scenes, SceneName name) {
  auto* load = object.AddComponent<orvan::LoadScene>();
  load->sceneLoad.sceneToLoad = orvan::SceneLoad::Additive(Asset(scenes, name));
  return load;
}

orvan::UnloadScene* Unload(engine::GameObject& object, const SceneAssets& scenes, std::initializer_list<SceneName> names) {
  auto* unload = object.AddComponent<orvan::UnloadScene>();
  // Names that do not resolve are left out, so one missing scene does not stop the others.
  for (SceneName name : names)
    if (orvan::SceneSOPtr scene = Asset(scenes, name)) unload->scenesToUnload.push_back(scene);
  return unload;
}

}  // namespace zorp::scene_wiring
