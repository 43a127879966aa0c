/*
 * Keeps one collider in the 2D physics world in step with its game object. Enabling creates it on
 * the attached rigidbody's body, or on a static body of its own when there is none; disabling or
 * destroying releases it. Setters store their value and pass it on only while the collider exists,
 * and Create reads the stored values through Def. SyncFromTransform carries layer, pose and scale
 * over, using the last synced version and scale to skip unchanged work.
 */
#include "platform/physics2d/collider2d.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace engine::physics {

namespace {
float ZAngle(const Transform& t) { return t.eulerAngles().z; }
}  // namespace

PhysicsWorld2D* Collider2D::World2D() const {
  // The lock ends on return, so the raw pointer does not keep the physics alive.
  auto physics = physics_.lock();
  return physics ? &physics->world() : nullptr;
}

ColliderDef Collider2D::Def(std::uint64_t group) const {
  ColliderDef def;
  def.shape = Shape();
  // Taken from the cached scale, so Create must refresh syncedScale_ before calling this.
  def.scale = syncedScale_;
  def.isTrigger = isTrigger_;
  def.layer = gameObject().layer();
  def.group = group;
  def.density = density_;
  def.friction = friction_;
  def.bounciness = bounciness_;
  return def;
}

void Collider2D::Create() {
  std::shared_ptr<Physics2D> physics = physics_.lock();
  if (!physics) {
    physics = Physics2D::CurrentShared();
    physics_ = physics;
  }
  PhysicsWorld2D& world = physics->world();
  const Vector3 scale = transform().lossyScale();
  syncedScale_ = {scale.x, scale.y};
  // Zero marks the pose as unsynced, so the next sync does not mistake an old version for the
  // current one.
  syncedWorldVersion_ = 0;
  // The group acquired here for the game object is given back by Release.
  id_ = world.CreateCollider(HomeBody(world), Def(physics->AcquireGroup(gameObject())));
  physics->Register(*this);
}

void Collider2D::Release() {
  std::shared_ptr<Physics2D> physics = physics_.lock();
  // Ids are cleared before anything is destroyed, so a second Release, such as OnDestroy after
  // OnDisable, returns early, and so does one made from an exit handler.
  const ColliderId id = std::exchange(id_, kNoId);
  const BodyId ownBody = std::exchange(ownBody_, kNoId);
  if (!physics || id == kNoId) return;
  // The registry still knows this collider while its exits are reported, so handlers get it.
  physics->world().DestroyCollider(id);
  physics->Unregister(id);
  physics->ReleaseGroup(gameObject());
  // Comes last, once the collider that sat on this body is gone.
  if (ownBody != kNoId) physics->world().DestroyBody(ownBody);
}

BodyId Collider2D::HomeBody(PhysicsWorld2D& world) {
  if (Rigidbody2D* rigidbody = attachedRigidbody(); rigidbody && rigidbody->id() != kNoId) {
    // Only forgets the own body; Rehome destroys it after the collider has moved off.
    ownBody_ = kNoId;
    return rigidbody->id();
  }
  if (ownBody_ == kNoId) {
    const Vector3 p = transform().position();
    ownBody_ = world.CreateBody({.type = BodyType::Static, .position = {p.x, p.y}, .angle = ZAngle(transform()),
                                 .depth = p.z});
  }
  return ownBody_;
}

// The collider moves between bodies instead of being made again, so what touches it hears
// neither an Exit nor a new Enter.
void Collider2D::Rehome() {
  PhysicsWorld2D* world = World2D();
  if (!world || id_ == kNoId) return;
  // Saved first because HomeBody may clear ownBody_, and the old body must outlive the move.
  const BodyId previousOwnBody = ownBody_;
  syncedWorldVersion_ = 0;
  world->SetColliderBody(id_, HomeBody(*world));
  if (previousOwnBody != kNoId && previousOwnBody != ownBody_) world->DestroyBody(previousOwnBody);
}

void Collider2D::MaterialChanged() {
  if (PhysicsWorld2D* world = World2D(); world && id_ != kNoId)
    world->SetColliderMaterial(id_, density_, friction_, bounciness_);
}

void Collider2D::OnEnable() { Create(); }
void Collider2D::OnDisable() { Release(); }
void Collider2D::OnDestroy() { Release(); }

void Collider2D::ShapeChanged() {
  if (PhysicsWorld2D* world = World2D(); world && id_ != kNoId) world->SetColliderShape(id_, Shape(), syncedScale_);
}

void Collider2D::SetIsTrigger(bool value) {
  isTrigger_ = value;
  if (PhysicsWorld2D* world = World2D(); world && id_ != kNoId) world->SetColliderTrigger(id_, value);
}

void Collider2D::SetOffset(Vector2 value) {
  offset_ = value;
  ShapeChanged();
}

void Collider2D::SetDensity(float value) {
  density_ = value;
  MaterialChanged();
}

void Collider2D::SetMaterial(float friction, float bounciness) {
  friction_ = friction;
  bounciness_ = bounciness;
  MaterialChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Collider2D::SyncFromTransform() {
  PhysicsWorld2D* world = World2D();
  if (!world || id_ == kNoId) return;
  // Sent before the version check, since a layer change leaves the world matrix as it was.
  world->SetColliderLayer(id_, gameObject().layer());
  // Most colliders stand still: an unchanged world matrix leaves the pose and the scale as synced.
  const uint64_t version = transform().worldVersion();
  if (version == syncedWorldVersion_) return;
  syncedWorldVersion_ = version;
  // On a rigidbody's body there is no own body, so the pose is not written from here and only the
  // scale is followed.
  if (ownBody_ != kNoId) {
    const Vector3 p = transform().position();
    world->SetBodyPose(ownBody_, {p.x, p.y}, ZAngle(transform()));
    world->SetBodyDepth(ownBody_, p.z);
  }
  const Vector3 scale = transform().lossyScale();
  // Only x and y count; a change in z scale alone does not rebuild the shape.
  if (Vector2{scale.x, scale.y} != syncedScale_) {
    syncedScale_ = {scale.x, scale.y};
    world->SetColliderShape(id_, Shape(), syncedScale_);
  }
}

// Although const, this pushes the current transform into the world. Without a live collider it
// gives a box of zero size at the transform's position.
Bounds Collider2D::bounds() const {
  // The bounds of the transform as it is now, not as of the last step.
  const_cast<Collider2D*>(this)->SyncFromTransform();
  PhysicsWorld2D* world = World2D();
  std::optional<Bounds> box;
  if (world && id_ != kNoId) box = world->ColliderBounds(id_);
  if (box) return *box;
  return Bounds(transform().position(), Vector3::Zero());
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  auto physics = physics_.lock();
  if (!physics || id_ == kNoId) return false;
  // Other colliders may cover the point too, so the results are searched for this one.
  for (Collider2D* found : physics->OverlapPointAll(point)) {
    if (found == this) return true;
  }
  return false;
}

}  // namespace engine::physics
