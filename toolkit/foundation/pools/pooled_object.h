#pragma once
// PooledObject: the usual behaviour of a pooled copy, and the base of the pooled family.
//
// A copy is idle (inactive, queued), handed out (`spawned`), returning (`returningObject`,
// while a delayed return is pending) and idle again. Returns are guarded here: a second
// request while one is pending, or on an idle copy, is ignored.
#include <string>

#include "platform/engine/component.h"
#include "toolkit/foundation/pools/ipooled_object.h"
#include "toolkit/foundation/pools/obj_pool_manager.h"

namespace orvan {

class PooledObject : public engine::Component, public IPooledObject {
 public:
  bool spawned() const override { return spawned_; }
  const std::string& i_tag() const override { return iTag_; }
  void SetITag(std::string tag) override { iTag_ = std::move(tag); }
  bool returningObject() const { return returningObject_; }

  void SpawnObject() override;
  // Goes back after `seconds` of scaled game time (so a time scale of 0 holds it), or at once
  // for 0 or less. Ignored unless handed out and not already returning.
  void ReturnObject(int seconds) override;
  void OnPooledObjectDestroyed() override;

  engine::Ref<ObjPoolManager> poolManager() const override { return poolManager_; }
  void SetPoolManager(engine::Ref<ObjPoolManager> manager) override { poolManager_ = std::move(manager); }

 protected:
  void OnDestroy() override { OnPooledObjectDestroyed(); }

 private:
  static constexpr const char* kReturnInvoke = "ReturnToPool";
  void ReturnNow();

  bool spawned_ = false;
  bool returningObject_ = false;
  std::string iTag_;
  engine::Ref<ObjPoolManager> poolManager_;
};

// A pooled object with nothing to add.
class BasicPooledObject : public PooledObject {};

// Returns itself `returnObjectDelay` whole seconds after each hand-out (at once for 0).
class AutoReturnPooledObject : public PooledObject {
 public:
  int returnObjectDelay = 0;

  void SpawnObject() override;
};

}  // namespace orvan
