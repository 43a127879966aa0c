/*
 * Ties a game object's transform to a body in the 2D physics world. Awake creates the body from
 * the transform and the stored settings, and OnDestroy hands the colliders on before removing it.
 * Around each step SyncFromTransform pushes outside moves into the world and WriteToTransform
 * brings the simulated pose back; both update the synced pose, by which the next sync recognizes
 * an outside move.
 */
#include "platform/physics2d/rigidbody2d.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"

namespace engine::physics {

// Null before Awake and once the Physics2D is gone; the accessors then read zero and the setters
// skip the world.
PhysicsWorld2D* Rigidbody2D::World2D() const {
  auto physics = physics_.lock();
  return physics ? &physics->world() : nullptr;
}

void Rigidbody2D::Awake() {
  std::shared_ptr<Physics2D> physics = Physics2D::CurrentShared();
  physics_ = physics;
  const Vector3 p = transform().position();
  syncedPosition_ = {p.x, p.y};
  syncedAngle_ = transform().eulerAngles().z;
  id_ = physics->world().CreateBody({.type = bodyType_, .position = syncedPosition_, .angle = syncedAngle_,
                                     .depth = p.z, .gravityScale = gravityScale_});
  physics->Register(*this);
  // Colliders that woke first have bodies of their own; they join this one.
  for (Collider2D* collider : GetComponents<Collider2D>()) collider->Rehome();
}

void Rigidbody2D::OnDestroy() {
  std::shared_ptr<Physics2D> physics = physics_.lock();
  // Clearing id_ first means id() already reads kNoId while the colliders rehome. They must leave
  // before DestroyBody, which destroys the colliders still on the body.
  const BodyId id = std::exchange(id_, kNoId);
  if (!physics || id == kNoId) return;
  physics->Unregister(*this);
  for (Collider2D* collider : GetComponents<Collider2D>()) collider->Rehome();
  physics->world().DestroyBody(id);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  // Kept here as well, so a type chosen before Awake is used when the body is created.
  bodyType_ = type;
  if (PhysicsWorld2D* world = World2D()) world->SetBodyType(id_, type);
}

Vector2 Rigidbody2D::velocity() const {
  PhysicsWorld2D* world = World2D();
  return world ? world->LinearVelocity(id_) : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 value) {
  if (PhysicsWorld2D* world = World2D()) world->SetLinearVelocity(id_, value);
}

float Rigidbody2D::angularVelocity() const {
  PhysicsWorld2D* world = World2D();
  return world ? world->AngularVelocity(id_) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (PhysicsWorld2D* world = World2D()) world->SetAngularVelocity(id_, degreesPerSecond);
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale_ = value;
  if (PhysicsWorld2D* world = World2D()) world->SetGravityScale(id_, value);
}

float Rigidbody2D::mass() const {
  PhysicsWorld2D* world = World2D();
  return world ? world->Mass(id_) : 0.0f;
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (PhysicsWorld2D* world = World2D()) world->AddForce(id_, force);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
  if (PhysicsWorld2D* world = World2D()) world->AddImpulse(id_, impulse);
}

void Rigidbody2D::AddTorque(float torque) {
  if (PhysicsWorld2D* world = World2D()) world->AddTorque(id_, torque);
}

void Rigidbody2D::SyncFromTransform() {
  PhysicsWorld2D* world = World2D();
  if (!world || id_ == kNoId) return;
  const Vector3 p = transform().position();
  const float angle = transform().eulerAngles().z;
  // Depth is sent before the early return, because the synced pose does not include z and a move
  // in z alone would be missed.
  world->SetBodyDepth(id_, p.z);
  // Setting an unchanged pose would be a needless teleport.
  if (Vector2{p.x, p.y} == syncedPosition_ && angle == syncedAngle_) return;
  world->SetBodyPose(id_, {p.x, p.y}, angle);
  syncedPosition_ = {p.x, p.y};
  syncedAngle_ = angle;
}

void Rigidbody2D::WriteToTransform() {
  PhysicsWorld2D* world = World2D();
  if (!world || id_ == kNoId || bodyType_ == BodyType::Static) return;
  const Vector2 position = world->BodyPosition(id_);
  const float angle = world->BodyAngle(id_);
  Transform& t = transform();
  // The body knows only x, y and one angle, so z and the other two rotations are kept: (10, 20,
  // 30) with a body angle of 45 becomes (10, 20, 45).
  const Vector3 euler = t.eulerAngles();
  t.SetPosition({position.x, position.y, t.position().z});
  t.SetRotation(Quaternion::Euler(euler.x, euler.y, angle));
  // Read back what the transform holds, so rounding in it does not look like an outside move.
  const Vector3 p = t.position();
  syncedPosition_ = {p.x, p.y};
  syncedAngle_ = t.eulerAngles().z;
}

}  // namespace engine::physics
