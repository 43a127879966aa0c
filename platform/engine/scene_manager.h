#pragma once
// SceneManager: the build list, loading and unloading, the active scene and scene events.
//
// The build list maps an index and a name to a builder that authors the scene's objects. Loads
// are single (every loaded scene but the persistent "DontDestroyOnLoad" one is unloaded first) or
// additive. Asynchronous operations run one at a time in request order at the end of a frame:
// a load reaches progress 0.9 one frame after the request and activates there when
// allowSceneActivation is set, or later, once it is set; an operation held at 0.9 holds the ones
// behind it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace engine {

class GameObject;
class Scene;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct SceneBuildEntry {
  std::string name;
  std::function<void(Scene&)> build;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Raised once, when the operation completes.
  Event<AsyncOperation&> completed;
  // The scene the operation loads or unloads (may be destroyed after an unload).
  Scene* scene() const { return scene_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  Scene* scene_ = nullptr;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void SetBuildList(std::vector<SceneBuildEntry> entries);
  size_t sceneCountInBuildSettings() const { return buildList_.size(); }
  // -1 when the name is not in the build list.
  int BuildIndexOf(const std::string& name) const;
  std::string NameOfBuildIndex(int index) const;

  // Synchronous loads build the scene at once. An unknown name or index logs an error and
  // returns null.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Null (with an error log) for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Null when the scene is not loaded (or is the persistent scene).
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  // An empty scene that is not in the build list, e.g. for tests and tools.
  Scene* CreateScene(const std::string& name);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order, without the persistent scene unless it holds objects.
  std::vector<Scene*> loadedScenes() const;
  size_t sceneCount() const { return loadedScenes().size(); }
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  // The scene of objects moved out of scene unloading; created on first use.
  Scene* persistentScene();
  Scene* existingPersistentScene() const { return persistent_; }
  void DontDestroyOnLoad(GameObject& object);
  // Moves a root object (with its children) into another loaded scene; it then unloads with it.
  bool MoveGameObjectToScene(GameObject& object, Scene& scene);

  Event<Scene*, Scene*> activeSceneChanged;  // (previous, next)
  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<Scene*> sceneUnloaded;

  // Called by the world at the end of each frame.
  void ProcessOperations();
  // Unloads everything, persistent scene included, without scene events (world teardown).
  void UnloadAll();

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    bool unload;
    int buildIndex;
    LoadSceneMode mode;
    Scene* target;
    std::shared_ptr<bool> targetAlive;
    long requestFrame;
    bool reachedReady = false;
  };

  Scene* Build(int buildIndex, LoadSceneMode mode);
  void Unload(Scene& scene, bool announce);
  void UnloadForSingleLoad();

  World& world_;
  std::vector<SceneBuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // load order
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::deque<Pending> queue_;
  int nextHandle_ = 1;
};

}  // namespace engine
