/*
 * Moves a simple body by gathered pushes. AddForce either changes the velocity at once or adds to
 * pendingAcceleration, AddExplosionForce works out a push and sends it through AddForce, and
 * Integrate spends the pending sum and returns a position for the caller to store.
 */
#include "platform/physics2d/motion3d.h"

#include <cmath>

namespace engine::physics {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// The floor avoids division by zero; a NaN mass fails the comparison and gets it too.
float SafeMass(const RigidBodyState3D& body) { return body.mass > 1e-6f ? body.mass : 1e-6f; }
}  // namespace

void AddForce(RigidBodyState3D& body, Vector3 force, ForceMode mode) {
  if (!Finite(force) || body.isKinematic) return;
  switch (mode) {
    case ForceMode::Force: body.pendingAcceleration += force / SafeMass(body); break;
    case ForceMode::Acceleration: body.pendingAcceleration += force; break;
    case ForceMode::Impulse: body.velocity += force / SafeMass(body); break;
    case ForceMode::VelocityChange: body.velocity += force; break;
  }
}

void AddExplosionForce(RigidBodyState3D& body, Vector3 bodyPosition, float explosionForce, Vector3 explosionPosition,
                       float explosionRadius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier)) return;
  const float distance = Vector3::Distance(bodyPosition, explosionPosition);
  float falloff = 1.0f;
  if (explosionRadius > 0.0f) {
    if (distance > explosionRadius) return;
    // At distance 4 with radius 10 the push keeps 1 - 0.4 = 0.6 of its strength.
    falloff = 1.0f - distance / explosionRadius;
  }
  // Lowering the source tilts the direction only; the falloff has already used the real distance.
  const Vector3 source = explosionPosition - Vector3::Up() * upwardsModifier;
  Vector3 direction = (bodyPosition - source).Normalized();
  if (direction.SqrMagnitude() == 0.0f) direction = Vector3::Up();
  AddForce(body, direction * (explosionForce * falloff), mode);
}

Vector3 Integrate(RigidBodyState3D& body, Vector3 position, Vector3 gravity, float dt) {
  // Written as !(dt > 0) so that NaN is caught as well as zero and negative steps.
  if (body.isKinematic || !(dt > 0.0f) || !std::isfinite(dt)) {
    body.pendingAcceleration = {};
    return position;
  }
  Vector3 acceleration = body.pendingAcceleration;
  if (body.useGravity) acceleration += gravity;
  body.pendingAcceleration = {};
  body.velocity += acceleration * dt;
  // Dividing cannot reverse the motion: drag 60 at dt 0.02 scales by 1 / 2.2, where 1 - drag * dt
  // would give -0.2.
  if (body.drag > 0.0f) body.velocity *= 1.0f / (1.0f + body.drag * dt);
  return position + body.velocity * dt;
}

}  // namespace engine::physics
