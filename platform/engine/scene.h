#pragma once
// Scene: a loaded set of root game objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class GameObject;
class World;

class Scene final : public Object {
 public:
  Scene(World& world, std::string name, int buildIndex, int handle);
  ~Scene() override;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Unique per load: the same scene loaded twice gets two handles.
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  size_t rootCount() const { return roots_.size(); }
  std::vector<GameObject*> GetRootGameObjects() const;
  World& world() const { return *world_; }

 protected:
  void DestroyNow() override;
  void ScheduleDestroy(float) override { DestroyNow(); }

 private:
  friend class GameObject;
  friend class SceneManager;
  void DestroyAllRoots();

  World* world_;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
