#pragma once
// The 2D physics world: Box2D bodies and fixtures behind small integer ids, our own trigger
// contacts, and the scene queries.
//
// Game objects are mostly moved by setting their transforms, and Box2D creates no contacts
// between bodies that are not dynamic. So trigger overlaps are found here after every step:
// a broad-phase query around each trigger followed by an exact shape test. Contacts are kept
// per pair of collider groups (one group per game object), so an object with two colliders
// touching a trigger makes one contact. Enter, Stay and Exit go to one listener; disabling or
// destroying a collider reports the Exit at once.
//
// Box2D still simulates dynamic bodies (gravity, forces, solid collisions) in Step.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math/bounds.h"
#include "platform/engine/math/vector.h"
#include "platform/physics2d/contact_tracker.h"
#include "platform/physics2d/layers.h"
#include "platform/physics2d/shape2d.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Transform;

namespace engine::physics {

using BodyId = std::uint32_t;
inline constexpr std::uint32_t kNoId = 0;

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Static;
  Vector2 position{};
  float angle = 0.0f;  // degrees, counter-clockwise
  float depth = 0.0f;  // z of the owner; only screen-ray intersection uses it
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool fixedRotation = false;
};

struct ColliderDef {
  ShapeDesc2D shape = BoxShape{};
  Vector2 scale{1.0f, 1.0f};
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  // Colliders of one group never touch each other and share contacts. 0: a group of its own.
  std::uint64_t group = 0;
  float density = 1.0f;
  float friction = 0.4f;
  float bounciness = 0.0f;
};

struct RayHit2D {
  ColliderId collider = kNoId;
  Vector2 point;
  Vector2 normal;      // zero for screen-ray intersections
  float fraction = 0;  // along the cast length
  float distance = 0;  // from the origin, in world units
};

struct QueryFilter {
  LayerMask layers = kAllLayers;
  bool hitTriggers = true;
};

class PhysicsWorld2D {
 public:
  // Longest ray that is cast; longer (or infinite) distances are cut to it.
  static constexpr float kMaxRayDistance = 1.0e5f;

  explicit PhysicsWorld2D(Vector2 gravity = {0.0f, -9.81f});
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // --- Bodies. Calls with an unknown id do nothing and read as zero.
  BodyId CreateBody(const BodyDef& def);
  // Destroys the body's colliders first (reporting their exits).
  void DestroyBody(BodyId body);
  bool HasBody(BodyId body) const;
  void SetBodyType(BodyId body, BodyType type);
  BodyType GetBodyType(BodyId body) const;
  // Teleports the body; Box2D's contacts and broad phase follow at once.
  void SetBodyPose(BodyId body, Vector2 position, float angleDegrees);
  Vector2 BodyPosition(BodyId body) const;
  float BodyAngle(BodyId body) const;
  void SetBodyDepth(BodyId body, float depth);
  void SetLinearVelocity(BodyId body, Vector2 velocity);
  Vector2 LinearVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, float degreesPerSecond);
  float AngularVelocity(BodyId body) const;
  void SetGravityScale(BodyId body, float scale);
  void AddForce(BodyId body, Vector2 force);
  void AddImpulse(BodyId body, Vector2 impulse);
  void AddTorque(BodyId body, float torque);
  float Mass(BodyId body) const;

  // --- Colliders. CreateCollider returns kNoId for an unknown body.
  ColliderId CreateCollider(BodyId body, const ColliderDef& def);
  void DestroyCollider(ColliderId collider);
  bool HasCollider(ColliderId collider) const;
  // Disabling ends the collider's contacts at once.
  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool IsColliderEnabled(ColliderId collider) const;
  void SetColliderShape(ColliderId collider, const ShapeDesc2D& shape, Vector2 scale);
  void SetColliderLayer(ColliderId collider, int layer);
  int ColliderLayer(ColliderId collider) const;
  void SetColliderTrigger(ColliderId collider, bool isTrigger);
  // Moving a collider to another body or changing its material keeps its contacts: the
  // collider stays the same one for everything that touches it.
  void SetColliderBody(ColliderId collider, BodyId body);
  void SetColliderMaterial(ColliderId collider, float density, float friction, float bounciness);
  // The contact group the collider reports under; 0 for an unknown collider.
  std::uint64_t ColliderGroup(ColliderId collider) const;
  bool IsTrigger(ColliderId collider) const;
  BodyId ColliderBody(ColliderId collider) const;
  // World-space box around the shape (also while disabled), flat at the body's depth; empty
  // for a degenerate shape.
  std::optional<Bounds> ColliderBounds(ColliderId collider) const;

  // --- Contacts.
  void SetTriggerListener(std::function<void(const TriggerEvent&)> listener);
  // True while the two colliders' groups are in contact.
  bool AreTouching(ColliderId a, ColliderId b) const;
  size_t ContactCount() const { return contacts_.size(); }

  // Simulates dynamic bodies for dt seconds, calls afterSimulate (where the owner writes poses
  // back), then reports trigger contacts. A negative or non-finite dt steps by zero. What the
  // simulation moved is swept over the step for trigger overlap, so a fast body does not pass
  // through a thin trigger; poses set between steps are teleports and tested where they land.
  void Step(float dt, const std::function<void()>& afterSimulate = {});
  std::uint64_t StepCount() const { return stepCount_; }

  // --- Queries. Disabled colliders are never found. A ray that starts inside a collider
  // ignores that collider. A zero direction, a non-positive distance or a non-finite value
  // finds nothing.
  std::optional<RayHit2D> Raycast(Vector2 origin, Vector2 direction, float distance, QueryFilter filter = {}) const;
  // Every collider on the ray once (its nearest point), nearest first.
  std::vector<RayHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, QueryFilter filter = {}) const;
  std::optional<RayHit2D> Linecast(Vector2 start, Vector2 end, QueryFilter filter = {}) const;
  std::vector<RayHit2D> LinecastAll(Vector2 start, Vector2 end, QueryFilter filter = {}) const;
  std::vector<ColliderId> OverlapPointAll(Vector2 point, QueryFilter filter = {}) const;
  std::vector<ColliderId> OverlapCircleAll(Vector2 center, float radius, QueryFilter filter = {}) const;
  // Colliders that a 3D ray (a camera's screen ray) passes through, each tested at the
  // plane of its body's depth; nearest first, distance along the ray.
  std::vector<RayHit2D> RayIntersectionAll(Vector3 origin, Vector3 direction, float distance,
                                           QueryFilter filter = {}) const;

 private:
  struct Body {
    b2Body* body = nullptr;
    float depth = 0.0f;
    std::vector<ColliderId> colliders;
  };
  struct Collider {
    BodyId body = kNoId;
    ColliderDef def;
    std::uint64_t group = 0;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::vector<b2Fixture*> fixtures;
  };

  Body* FindBody(BodyId id);
  const Body* FindBody(BodyId id) const;
  Collider* FindCollider(ColliderId id);
  const Collider* FindCollider(ColliderId id) const;
  void RebuildFixtures(ColliderId id, Collider& collider);
  void DestroyFixtures(Collider& collider);
  bool Passes(const Collider& collider, const QueryFilter& filter) const;
  bool ContainsPoint(const Collider& collider, Vector2 point) const;
  // Poses of the bodies the simulation may move, taken before it runs.
  using PosesBefore = std::map<const b2Body*, b2Transform>;
  ContactTracker::ContactMap FindTriggerOverlaps(const PosesBefore& before) const;
  bool OverlapDuringStep(const b2Fixture& a, const b2Fixture& b, const PosesBefore& before) const;
  std::vector<RayHit2D> CastSegment(Vector2 start, Vector2 end, QueryFilter filter) const;

  std::unique_ptr<b2World> world_;
  std::map<BodyId, Body> bodies_;
  std::map<ColliderId, Collider> colliders_;
  ContactTracker contacts_;
  std::function<void(const TriggerEvent&)> listener_;
  std::uint32_t nextBodyId_ = 1;
  std::uint32_t nextColliderId_ = 1;
  std::uint64_t stepCount_ = 0;
};

}  // namespace engine::physics
