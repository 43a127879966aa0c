#pragma once
// Components that want trigger reports implement this; the physics finds them on the objects
// involved. Reports reach every handler on an object that is active in the hierarchy, also
// handlers whose component is switched off (they check enabled() themselves when it matters).
namespace engine::physics {

class Collider2D;

class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  // First physics step in which the objects overlap.
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  // Every physics step while they overlap, the entering step included.
  virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
  // The overlap ended, or a collider of the pair was disabled, deactivated or destroyed.
  virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine::physics
