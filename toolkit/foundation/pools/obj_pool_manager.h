#pragma once
// ObjPoolManager: a scene's pools of inactive copies, keyed by tag.
//
// Copies are made when a pool is registered; a hand-out takes the copy that has been idle
// longest (first in, first out) and an empty queue grows by exactly one copy, without limit.
// The static operations act on the manager that woke last in the current world.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"
#include "toolkit/foundation/pools/ipooled_object.h"
#include "toolkit/foundation/pools/scene_pool.h"

namespace orvan {

class ObjPoolManager : public engine::Component {
 public:
  // The manager that woke last; empty once it is destroyed.
  static ObjPoolManager* Instance();
  // Set when the recorded manager is destroyed, cleared when a manager wakes.
  static bool destroyed();

  // Registers a pool with the recorded manager. The first registration of a tag wins.
  static void AddNewObjectToPool(const IPool& pool, bool addToBasePoolList);
  // Hands out the idle copy of `tag` that has waited longest: placed under `parent` when given,
  // activated, then positioned (world or parent-relative) and rotated, and told it was spawned.
  // An unknown tag logs a warning and throws std::out_of_range (a programming error).
  static IPooledObject* SpawnFromPool(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation,
                                      engine::Transform* parent, bool useWorldPosition);
  // Takes an object back into the pool of the manager that made it. When that manager is gone
  // the object has nowhere to wait and is destroyed.
  static void ReturnToPool(IPooledObject& obj);
  // Forgets an idle object that is being destroyed.
  static void ObjectDestroyed(IPooledObject& obj);

  // Editor-set configuration, read when the manager wakes.
  std::vector<ScenePool> pools;
  engine::Ref<engine::Transform> defaultPoolParent;

  // Number of idle copies of a tag (0 for an unknown tag).
  size_t IdleCount(const std::string& tag) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddPool(const IPool& pool, bool addToBasePoolList);
  IPooledObject* Spawn(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation,
                       engine::Transform* parent, bool useWorldPosition);
  void TakeBack(IPooledObject& obj);
  void Forget(IPooledObject& obj);
  // Instantiates one copy under `parent` and queues it; logs "<tag> IS NULL" for a template
  // without a pooled-object component (that copy stays in the scene, active and unpooled).
  void MakeCopy(const std::string& tag, const engine::Template& source, engine::Transform* parent,
                std::deque<engine::Ref<IPooledObject>>& queue);
  static ObjPoolManager& Recorded();

  std::map<std::string, std::deque<engine::Ref<IPooledObject>>> poolDictionary_;
  std::map<std::string, engine::Ref<engine::Transform>> poolParents_;
  bool tornDown_ = false;  // set once its destroy notification has run

  static engine::WorldLocal<engine::Ref<ObjPoolManager>> instance_;
  static engine::WorldLocal<bool> destroyed_;
};

}  // namespace orvan
