/*
 * Keeps a scene's root objects and tears them down, while destroying the scene itself is handed to
 * the SceneManager's queue.
 */
#include "platform/engine/scene.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex, int handle)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

void Scene::DestroyAllRoots() {
  // Weak references, because destroying one root may destroy another one further down the list;
  // the loop skips those.
  std::vector<Ref<GameObject>> roots;
  for (const auto& r : roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (r) Object::DestroyImmediate(r.Get());
}

void Scene::DestroyNow() { world_->scenes().UnloadSceneAsync(this); }

}  // namespace engine
