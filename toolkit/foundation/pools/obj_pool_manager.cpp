#include "toolkit/foundation/pools/obj_pool_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace orvan {

engine::WorldLocal<engine::Ref<ObjPoolManager>> ObjPoolManager::instance_;
engine::WorldLocal<bool> ObjPoolManager::destroyed_(false);

namespace {

engine::GameObject& ObjectOf(IPooledObject& obj) {
  // Pooled objects are components found on the copies the manager made.
  return dynamic_cast<engine::Component&>(obj).gameObject();
}

}  // namespace

ObjPoolManager* ObjPoolManager::Instance() { return instance_->Get(); }

bool ObjPoolManager::destroyed() { return *destroyed_; }

ObjPoolManager& ObjPoolManager::Recorded() {
  ObjPoolManager* manager = Instance();
  if (!manager) throw std::logic_error("no ObjPoolManager is awake in this world");
  return *manager;
}

void ObjPoolManager::AddNewObjectToPool(const IPool& pool, bool addToBasePoolList) {
  Recorded().AddPool(pool, addToBasePoolList);
}

IPooledObject* ObjPoolManager::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                             engine::Quaternion rotation, engine::Transform* parent,
                                             bool useWorldPosition) {
  return Recorded().Spawn(tag, position, rotation, parent, useWorldPosition);
}

void ObjPoolManager::ReturnToPool(IPooledObject& obj) {
  if (ObjPoolManager* owner = obj.poolManager().Get()) {
    owner->TakeBack(obj);
  } else {
    engine::Object::Destroy(&ObjectOf(obj));
  }
}

void ObjPoolManager::ObjectDestroyed(IPooledObject& obj) {
  if (ObjPoolManager* owner = obj.poolManager().Get()) owner->Forget(obj);
}

size_t ObjPoolManager::IdleCount(const std::string& tag) const {
  auto it = poolDictionary_.find(tag);
  return it == poolDictionary_.end() ? 0 : it->second.size();
}

void ObjPoolManager::Awake() {
  *instance_ = this;
  *destroyed_ = false;
  poolDictionary_.clear();
  poolParents_.clear();
  // A copy's own wake may register further pools and grow the list; walk a snapshot.
  const std::vector<ScenePool> listed = pools;
  for (const ScenePool& entry : listed) AddPool(entry, false);
}

void ObjPoolManager::OnDestroy() {
  tornDown_ = true;
  // Another manager may already have woken (an additive load before this scene's unload);
  // only the recorded one speaks for the world.
  if (instance_->Get() == this) *destroyed_ = true;
}

void ObjPoolManager::AddPool(const IPool& pool, bool addToBasePoolList) {
  if (poolDictionary_.count(pool.Tag())) return;
  engine::Transform* parent = pool.ParentObj() ? pool.ParentObj() : defaultPoolParent.Get();

  std::deque<engine::Ref<IPooledObject>> queue;
  for (int i = 0; i < pool.Size(); ++i) MakeCopy(pool.Tag(), pool.TemplateObject(), parent, queue);
  poolDictionary_[pool.Tag()] = std::move(queue);
  poolParents_[pool.Tag()] = parent;

  if (addToBasePoolList) pools.emplace_back(pool);
}

void ObjPoolManager::MakeCopy(const std::string& tag, const engine::Template& source, engine::Transform* parent,
                              std::deque<engine::Ref<IPooledObject>>& queue) {
  engine::GameObject* copy = world().Instantiate(source, parent);
  if (!copy) return;
  IPooledObject* pooled = copy->GetComponent<IPooledObject>();
  if (!pooled) {
    engine::Log::Error(tag + " IS NULL");
    return;
  }
  copy->SetActive(false);
  pooled->SetITag(tag);
  pooled->SetPoolManager(this);
  queue.emplace_back(pooled);
}

IPooledObject* ObjPoolManager::Spawn(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation,
                                     engine::Transform* parent, bool useWorldPosition) {
  auto found = poolDictionary_.find(tag);
  if (found == poolDictionary_.end()) {
    engine::Log::Warning("ScenePool with tag " + tag + "doesnt exist.");
    throw std::out_of_range("no pool with tag " + tag);
  }
  auto& queue = found->second;
  // Copies destroyed while idle leave the queue through ObjectDestroyed; a copy destroyed by
  // other means reads as empty here and is skipped.
  while (!queue.empty() && !queue.front()) queue.pop_front();

  if (queue.empty()) {
    auto entry = std::find_if(pools.begin(), pools.end(), [&](const ScenePool& p) { return p.tag == tag; });
    if (entry == pools.end()) throw std::logic_error("pool " + tag + " cannot grow: it is not in the pool list");
    // A grown copy waits under the listed parent, or at the top of the scene when none is named.
    MakeCopy(tag, entry->templateObject, entry->parentObj.Get(), queue);
    if (queue.empty()) throw std::logic_error("pool " + tag + " cannot grow: its template is not pooled");
  }

  IPooledObject* obj = queue.front().Get();
  queue.pop_front();
  engine::GameObject& object = ObjectOf(*obj);
  if (parent) object.transform().SetParent(parent, true);
  object.SetActive(true);
  if (useWorldPosition) {
    object.transform().SetPosition(position);
  } else {
    object.transform().SetLocalPosition(position);
  }
  object.transform().SetRotation(rotation);
  obj->SpawnObject();
  return obj;
}

void ObjPoolManager::TakeBack(IPooledObject& obj) {
  auto queue = poolDictionary_.find(obj.i_tag());
  engine::GameObject& object = ObjectOf(obj);
  if (queue == poolDictionary_.end()) {
    // Its tag was changed to one this manager never pooled: there is no queue to wait in.
    engine::Object::Destroy(&object);
    return;
  }
  object.SetActive(false);
  object.transform().SetParent(poolParents_[obj.i_tag()].Get(), true);
  queue->second.emplace_back(&obj);
}

void ObjPoolManager::Forget(IPooledObject& obj) {
  // The copies under a manager are destroyed after it; its queues no longer matter then.
  if (tornDown_ || obj.i_tag().empty()) return;
  auto queue = poolDictionary_.find(obj.i_tag());
  if (queue == poolDictionary_.end()) return;
  std::erase_if(queue->second, [&](const engine::Ref<IPooledObject>& idle) { return idle.Get() == &obj; });
}

}  // namespace orvan
