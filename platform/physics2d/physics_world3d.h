#pragma once
// Minimal 3D physics: sphere and box colliders with poses, ray and sphere casts that return
// every hit sorted by distance, sphere overlaps, and trigger contacts found in Step (as in 2D,
// per pair of collider groups). No solver: the few 3D bodies are moved by Rigidbody3D's
// simple integration.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/physics2d/contact_tracker.h"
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
  Pose3D(Vector3 position_ = {}, Quaternion rotation_ = {}, Vector3 scale_ = {1.0f, 1.0f, 1.0f})
      : position(position_), rotation(rotation_), scale(scale_) {}
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

struct Collider3DDef {
  ShapeDesc3D shape = BoxShape3D{};
  Pose3D pose;
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  // Colliders of one group never touch each other and share contacts. 0: a group of its own.
  std::uint64_t group = 0;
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
  // Destroying or disabling a collider ends its contacts at once.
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
  // Whether the two colliders' shapes share a point (disabled ones share nothing).
  bool Overlap(ColliderId a, ColliderId b) const;
  // The contact group the collider reports under (0 for an unknown one), and whether the two
  // colliders' groups are in contact.
  std::uint64_t ColliderGroup(ColliderId collider) const;
  bool AreTouching(ColliderId a, ColliderId b) const;

  void SetTriggerListener(std::function<void(const TriggerEvent&)> listener) { listener_ = std::move(listener); }
  // Finds the trigger overlaps at the current poses and reports the changes.
  void Step();

 private:
  struct Collider {
    Collider3DDef def;
    std::uint64_t group = 0;
  };
  const Collider* Find(ColliderId id) const;
  Collider* Find(ColliderId id);
  bool Passes(const Collider& collider, const QueryFilter& filter) const;

  std::map<ColliderId, Collider> colliders_;
  ColliderId nextId_ = 1;
  ContactTracker contacts_;
  std::function<void(const TriggerEvent&)> listener_;
};

}  // namespace engine::physics
