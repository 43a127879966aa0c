#include "game/scenes/front_end_scenes.h"

#include "toolkit/interface/scenes/scene_catalogue.h"

namespace zorp::scene_wiring {

orvan::SceneSOPtr Asset(const SceneAssets& scenes, const std::string& name) {
  return orvan::SceneCatalogue::Find(scenes, name);
}

orvan::LoadScene* AdditiveLoad(engine::GameObject& object, const SceneAssets& scenes, const std::string& name) {
  auto* load = object.AddComponent<orvan::LoadScene>();
  load->sceneLoad.sceneToLoad = orvan::SceneLoad::Additive(Asset(scenes, name));
  return load;
}

orvan::UnloadScene* Unload(engine::GameObject& object, const SceneAssets& scenes, const std::vector<std::string>& names) {
  auto* unload = object.AddComponent<orvan::UnloadScene>();
  for (const std::string& name : names)
    if (orvan::SceneSOPtr scene = Asset(scenes, name)) unload->scenesToUnload.push_back(scene);
  return unload;
}

}  // namespace zorp::scene_wiring
