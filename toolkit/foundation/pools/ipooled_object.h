#pragma once
// What a pool manager needs of the objects it hands out.
#include <string>

#include "platform/engine/object.h"

namespace orvan {

class ObjPoolManager;

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;

  // True from hand-out until the object has gone back.
  virtual bool spawned() const = 0;
  // The tag of the pool the object belongs to.
  virtual const std::string& i_tag() const = 0;
  virtual void SetITag(std::string tag) = 0;
  // Called when the object is handed out.
  virtual void SpawnObject() = 0;
  // Asks to go back to the pool after `seconds` of game time (at once for 0 or less).
  virtual void ReturnObject(int seconds) = 0;
  // Called when the object's scene object is destroyed.
  virtual void OnPooledObjectDestroyed() = 0;

  // The manager that made this copy; the object goes back to it and to no other.
  virtual engine::Ref<ObjPoolManager> poolManager() const = 0;
  virtual void SetPoolManager(engine::Ref<ObjPoolManager> manager) = 0;
};

}  // namespace orvan
