#pragma once
// The 3D physics of one world in terms of components: queries, and trigger contacts found
// once per fixed step (from the world's Fixed frame hook) and told to ITriggerHandler3D.
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics2d/physics_world3d.h"
#include "platform/physics2d/trigger_delivery.h"

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider3D;

struct RaycastHit3D {
  Collider3D* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

class Physics3D : public std::enable_shared_from_this<Physics3D> {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The 3D physics of the current world, made on first use.
  static Physics3D& Current();
  static std::shared_ptr<Physics3D> CurrentShared();

  PhysicsWorld3D& world() { return world3d_; }
  bool queriesHitTriggers = true;

  std::vector<RaycastHit3D> RaycastAll(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                       LayerMask mask = kAllLayers);
  std::optional<RaycastHit3D> Raycast(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                      LayerMask mask = kAllLayers);
  std::vector<RaycastHit3D> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float distance = kInfinity, LayerMask mask = kAllLayers);
  std::vector<Collider3D*> OverlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers);

  // Syncs every collider to its transform and reports trigger contacts.
  void Step();

  void Register(Collider3D& collider);
  void Unregister(ColliderId id);
  std::uint64_t AcquireGroup(const GameObject& object) { return groups_.Acquire(&object); }
  void ReleaseGroup(const GameObject& object) { groups_.Release(&object); }

 private:
  void SyncAll();
  std::vector<RaycastHit3D> ToComponents(const std::vector<RayHit3D>& hits) const;
  Collider3D* Find(ColliderId id) const;

  void Dispatch(const TriggerEvent& event);

  PhysicsWorld3D world3d_;
  TriggerLedger told_;
  std::map<ColliderId, Ref<Collider3D>> colliders_;
  GroupNumbers groups_;
};

}  // namespace engine::physics
