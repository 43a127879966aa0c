#pragma once
// The 2D physics of one world: its PhysicsWorld2D, layer names, the collider registry and the
// queries in terms of components.
//
// By default it steps once per fixed step from the world's Fixed frame hook. A network module
// that runs its own tick calls SetAutoStep(false) and drives Step(dt) itself.
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/physics2d/layers.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/trigger_delivery.h"

namespace engine::physics {

class Collider2D;
class Rigidbody2D;
}  // namespace engine::physics

namespace engine {
class GameObject;
}

namespace engine::physics {

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float fraction = 0.0f;
  float distance = 0.0f;
};

class Physics2D : public std::enable_shared_from_this<Physics2D> {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The physics of the current world, made on first use.
  static Physics2D& Current();
  static std::shared_ptr<Physics2D> CurrentShared();

  explicit Physics2D(World& world);
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  PhysicsWorld2D& world() { return world2d_; }
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }

  // On (the default): one Step per fixed step of the world.
  void SetAutoStep(bool on);
  bool autoStep() const { return hook_.has_value(); }
  // Reads every collider and body from its transform, simulates dt, writes dynamic bodies
  // back and reports trigger contacts.
  void Step(float dt);
  std::uint64_t stepCount() const { return world2d_.StepCount(); }
  float lastStepDelta() const { return lastStepDelta_; }

  bool queriesHitTriggers = true;

  std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                      LayerMask mask = kAllLayers);
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                       LayerMask mask = kAllLayers);
  std::optional<RaycastHit2D> Linecast(Vector2 start, Vector2 end, LayerMask mask = kAllLayers);
  Collider2D* OverlapPoint(Vector2 point, LayerMask mask = kAllLayers);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = kAllLayers);
  // 2D colliders crossed by a 3D ray, such as a camera's ray through a screen point.
  std::optional<RaycastHit2D> GetRayIntersection(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                                 LayerMask mask = kAllLayers);
  std::vector<RaycastHit2D> GetRayIntersectionAll(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                                  LayerMask mask = kAllLayers);

  // Registry, kept by the components.
  void Register(Collider2D& collider);
  void Unregister(ColliderId collider);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  Collider2D* Find(ColliderId id) const;
  // Contact group of an object, held while any of its colliders is live.
  std::uint64_t AcquireGroup(const GameObject& object) { return groups_.Acquire(&object); }
  void ReleaseGroup(const GameObject& object) { groups_.Release(&object); }

 private:
  void Dispatch(const TriggerEvent& event);
  std::vector<RaycastHit2D> ToComponents(const std::vector<RayHit2D>& hits) const;
  std::vector<Collider2D*> ToComponents(const std::vector<ColliderId>& ids) const;
  QueryFilter Filter(LayerMask mask) const { return {mask, queriesHitTriggers}; }
  // Queries see the transforms as they are now, not as of the last step.
  void SyncAll();

  World& engineWorld_;
  PhysicsWorld2D world2d_;
  LayerTable layers_;
  std::map<ColliderId, Ref<Collider2D>> colliders_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  GroupNumbers groups_;
  TriggerLedger told_;
  std::optional<FrameHookId> hook_;
  float lastStepDelta_ = 0.0f;
};

}  // namespace engine::physics
