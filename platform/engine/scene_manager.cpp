/*
 * Owns the loaded scenes and moves them through building, activation and unloading. Synchronous
 * loads go straight to Build; asynchronous loads and unloads wait in queue_ until
 * ProcessOperations reaches them, then use the same Build and Unload. Build authors a scene with
 * waking suspended, marks it loaded, may make it active, wakes its roots and announces it. Unload
 * destroys the roots, takes the scene out of scenes_, picks a new active scene if needed and hands
 * the scene to the world. The persistent scene is created on demand and is skipped by single loads
 * and by the choice of active scene.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/scene.h"

namespace engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}

SceneManager::SceneManager(World& world) : world_(world) {
  // A world always has a scene to create objects in; the first single load replaces it.
  auto untitled = std::make_unique<Scene>(world_, "Untitled", -1, nextHandle_++);
  untitled->loaded_ = true;
  active_ = untitled.get();
  scenes_.push_back(std::move(untitled));
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> entries) { buildList_ = std::move(entries); }

// With duplicate names the first entry wins.
int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An out-of-range index gives an empty string, which the loads by index treat as an unknown scene.
std::string SceneManager::NameOfBuildIndex(int index) const {
  return index >= 0 && index < static_cast<int>(buildList_.size()) ? buildList_[static_cast<size_t>(index)].name : std::string();
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return nullptr;
  }
  return Build(index, mode);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (NameOfBuildIndex(buildIndex).empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  return Build(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (NameOfBuildIndex(buildIndex).empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // The request frame keeps the operation from running in the frame it was queued: requested in
  // frame 100, it starts in 101 at the earliest.
  queue_.push_back(Pending{op, false, buildIndex, mode, nullptr, nullptr, world_.time().frameCount()});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || !scene->IsAlive() || !scene->loaded_ || scene == persistent_) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = scene;
  // The target is a raw pointer that may be gone when its turn comes, for example after a single
  // load, so the alive token travels with it.
  queue_.push_back(Pending{op, true, scene->buildIndex_, LoadSceneMode::Additive, scene, scene->AliveToken(),
                           world_.time().frameCount()});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

Scene* SceneManager::CreateScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(world_, name, -1, nextHandle_++);
  scene->loaded_ = true;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  return raw;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->IsAlive() || !scene->loaded_ || scene == persistent_) return false;
  // Already active counts as success, but raises no event.
  if (scene == active_) return true;
  Scene* previous = active_;
  active_ = scene;
  activeSceneChanged.Invoke(previous, scene);
  return true;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->loaded_ && s.get() != persistent_) out.push_back(s.get());
  return out;
}

// Returns the earliest loaded match and, unlike GetSceneByBuildIndex, can return the persistent
// scene.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && s->buildIndex_ == buildIndex && s.get() != persistent_) return s.get();
  return nullptr;
}

Scene* SceneManager::persistentScene() {
  if (!persistent_) {
    auto scene = std::make_unique<Scene>(world_, kPersistentSceneName, -1, nextHandle_++);
    scene->loaded_ = true;
    persistent_ = scene.get();
    scenes_.push_back(std::move(scene));
  }
  return persistent_;
}

// Given a child, it warns and moves the whole tree from its topmost parent, whereas
// MoveGameObjectToScene refuses children.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  if (root->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name());
    while (root->parent()) root = root->parent();
  }
  Scene* target = persistentScene();
  if (root->scene() == target) return;
  // `owned` holds the root between leaving its old owner and joining the new list; null means
  // there was nothing to take over, and the move is dropped.
  std::unique_ptr<GameObject> owned = root->TakeFromOwner();
  if (!owned) return;
  root->SetSceneRecursive(target);
  target->roots_.push_back(std::move(owned));
}

bool SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
  if (!object.IsAlive() || !scene.IsAlive() || !scene.loaded_) return false;
  if (object.parent()) {
    Log::Warning("Only root objects move between scenes: " + object.name());
    return false;
  }
  if (object.scene() == &scene) return true;
  std::unique_ptr<GameObject> owned = object.TakeFromOwner();
  if (!owned) return false;
  object.SetSceneRecursive(&scene);
  scene.roots_.push_back(std::move(owned));
  return true;
}

// The index must be valid; callers check it against the build list first.
Scene* SceneManager::Build(int buildIndex, LoadSceneMode mode) {
  const SceneBuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
  // Runs before the new scene joins scenes_, so only earlier scenes are unloaded.
  if (mode == LoadSceneMode::Single) UnloadForSingleLoad();

  auto owned = std::make_unique<Scene>(world_, entry.name, buildIndex, nextHandle_++);
  Scene* scene = owned.get();
  scenes_.push_back(std::move(owned));

  // Author the whole scene first, then wake it in hierarchy order.
  Scene* previousCreation = world_.creationScene_;
  world_.creationScene_ = scene;
  world_.SuspendWake();
  try {
    if (entry.build) entry.build(*scene);
  } catch (const std::exception& e) {
    // A failed builder leaves a partly built scene that is still marked loaded, announced and
    // returned.
    Log::Error("Building scene '" + entry.name + "' failed: " + e.what());
  }
  world_.ResumeWake();
  world_.creationScene_ = previousCreation;
  // Must precede SetActiveScene, which rejects a scene that isn't loaded.
  scene->loaded_ = true;

  if (mode == LoadSceneMode::Single || !active_ || !active_->loaded_) SetActiveScene(scene);
  for (GameObject* root : scene->GetRootGameObjects()) {
    Ref<GameObject> r(root);
    // If an enclosing build still holds waking suspended, the roots aren't activated here.
    if (r && !world_.wakeSuspended()) Lifecycle::Activate(*root);
  }
  sceneLoaded.Invoke(scene, mode);
  return scene;
}

void SceneManager::Unload(Scene& scene, bool announce) {
  if (!scene.loaded_) return;
  scene.DestroyAllRoots();
  scene.loaded_ = false;
  world_.NoteHierarchyChange();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  // Keeps the scene object alive past its removal, since both events below pass its address to
  // handlers.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (persistent_ == &scene) persistent_ = nullptr;
  if (active_ == &scene) {
    // The first other loaded scene in load order takes over: with A active, then the persistent
    // scene, then B, unloading A picks B. With none left, active_ stays null until a later load
    // sets it.
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s->loaded_ && s.get() != persistent_) {
        active_ = s.get();
        break;
      }
    if (active_ && announce) activeSceneChanged.Invoke(&scene, active_);
  }
  if (announce) sceneUnloaded.Invoke(&scene);
  owned->MarkDead();
  world_.Bury(std::move(owned));
}

void SceneManager::UnloadForSingleLoad() {
  // Collected first because Unload erases from scenes_.
  std::vector<Scene*> doomed;
  for (const auto& s : scenes_)
    if (s.get() != persistent_ && s->loaded_) doomed.push_back(s.get());
  for (Scene* s : doomed) Unload(*s, true);
}

void SceneManager::UnloadAll() {
  // Dropped operations stay unfinished and don't raise `completed`.
  queue_.clear();
  // A world going away is not a scene change: objects get their disable and destroy calls, but no
  // scene events, so game logic does not run against a half-torn-down world.
  while (!scenes_.empty()) Unload(*scenes_.back(), false);
  active_ = nullptr;
}

void SceneManager::ProcessOperations() {
  const long frame = world_.time().frameCount();
  while (!queue_.empty()) {
    Pending& front = queue_.front();
    if (front.requestFrame >= frame) break;  // every operation takes at least one frame
    // The copies of op, target, index and mode are needed because pop_front destroys the entry
    // that `front` refers to.
    auto op = front.op;
    if (front.unload) {
      Scene* target = front.target;
      const bool alive = front.targetAlive && *front.targetAlive;
      // Popped before the work runs, so requests made by event handlers queue up behind; they
      // carry the current frame and stop the loop until the next one.
      queue_.pop_front();
      if (alive) Unload(*target, true);
    } else {
      if (!front.reachedReady) {
        front.reachedReady = true;
        op->progress_ = 0.9f;
      }
      // When activation is already allowed, progress 0.9 and the build happen in the same pass.
      if (!op->allowSceneActivation) break;  // held: everything behind it waits too
      const int index = front.buildIndex;
      const LoadSceneMode mode = front.mode;
      queue_.pop_front();
      op->scene_ = Build(index, mode);
    }
    // Set before the event so handlers see a finished operation. An unload whose target was
    // already gone completes the same way.
    op->progress_ = 1.0f;
    op->done_ = true;
    op->completed.Invoke(*op);
  }
}

}  // namespace engine
