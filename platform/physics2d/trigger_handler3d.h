#pragma once
// Components that want 3D trigger reports implement this; the 3D physics finds them on the
// objects involved, with the same rules as ITriggerHandler2D.
namespace engine::physics {

class Collider3D;

class ITriggerHandler3D {
 public:
  virtual ~ITriggerHandler3D() = default;
  virtual void OnTriggerEnter(Collider3D& other) { (void)other; }
  virtual void OnTriggerStay(Collider3D& other) { (void)other; }
  virtual void OnTriggerExit(Collider3D& other) { (void)other; }
};

}  // namespace engine::physics
