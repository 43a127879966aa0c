#pragma once
// Minimal 3D physics: sphere and box colliders with poses, ray and sphere casts that return
// every hit sorted by distance, and sphere overlaps. No solver: the few 3D bodies are moved by
// RigidBody3D's simple integration.
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/physics2d/layers.h"
#include "platform/physics2d/physics_world2d.h"

namespace engine::physics {

struct SphereShape3D {
  SphereShape3D(float radius_ = 0.5f, Vector3 center_ = {}) : radius(radius_), center(center_) {}
  float radius;
  Vector3 center;
};

struct BoxShape3D {
  BoxShape3D(Vector3 size_ = {1.0f, 1.0f, 1.0f}, Vector3 center_ = {}) : size(size_), center(center_) {}
  Vector3 size;
  Vector3 center;
};

using ShapeDesc3D = std::variant<SphereShape3D, BoxShape3D>;

struct Pose3D {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
};

struct Collider3DDef {
  ShapeDesc3D shape = BoxShape3D{};
  Pose3D pose;
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
};

struct RayHit3D {
  ColliderId collider = kNoId;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

class PhysicsWorld3D {
 public:
  ColliderId CreateCollider(const Collider3DDef& def);
  void DestroyCollider(ColliderId collider);
  bool HasCollider(ColliderId collider) const;
  void SetColliderPose(ColliderId collider, const Pose3D& pose);
  void SetColliderShape(ColliderId collider, const ShapeDesc3D& shape);
  void SetColliderEnabled(ColliderId collider, bool enabled);
  void SetColliderLayer(ColliderId collider, int layer);
  void SetColliderTrigger(ColliderId collider, bool isTrigger);

  // Casts ignore colliders that already contain (or overlap) the start; a zero direction, a
  // negative distance or a non-finite value finds nothing. Infinite distances are allowed.
  std::vector<RayHit3D> RaycastAll(Vector3 origin, Vector3 direction, float distance, QueryFilter filter = {}) const;
  std::optional<RayHit3D> Raycast(Vector3 origin, Vector3 direction, float distance, QueryFilter filter = {}) const;
  std::vector<RayHit3D> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                      QueryFilter filter = {}) const;
  std::vector<ColliderId> OverlapSphere(Vector3 center, float radius, QueryFilter filter = {}) const;

 private:
  struct Collider {
    Collider3DDef def;
  };
  const Collider* Find(ColliderId id) const;
  Collider* Find(ColliderId id);
  bool Passes(const Collider& collider, const QueryFilter& filter) const;

  std::map<ColliderId, Collider> colliders_;
  ColliderId nextId_ = 1;
};

}  // namespace engine::physics
