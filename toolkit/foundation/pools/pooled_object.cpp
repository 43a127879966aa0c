/*
 * Moves a copy between handed out and idle. ReturnNow clears both flags before the manager queues
 * the copy, so its next hand-out starts fresh.
 */
#include "toolkit/foundation/pools/pooled_object.h"

namespace orvan {

void PooledObject::SpawnObject() {
  CancelInvoke(kReturnInvoke);
  spawned_ = true;
}

void PooledObject::ReturnObject(int seconds) {
  if (!spawned_ || returningObject_) return;
  returningObject_ = true;
  CancelInvoke(kReturnInvoke);
  if (seconds > 0) {
    Invoke(kReturnInvoke, static_cast<float>(seconds), [this] { ReturnNow(); });
  } else {
    ReturnNow();
  }
}

void PooledObject::ReturnNow() {
  returningObject_ = false;
  spawned_ = false;
  ObjPoolManager::ReturnToPool(*this);
}

void PooledObject::OnPooledObjectDestroyed() { ObjPoolManager::ObjectDestroyed(*this); }

void AutoReturnPooledObject::SpawnObject() {
  PooledObject::SpawnObject();
  // Must follow the base call: ReturnObject ignores a copy whose spawned_ is still false.
  ReturnObject(returnObjectDelay);
}

}  // namespace orvan
