/*
 * Moves a 3D body by integrating its state under gravity once per fixed update and writing the new
 * position to the transform.
 */
#include "platform/physics2d/rigidbody3d.h"

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace engine::physics {

void Rigidbody3D::SetIsKinematic(bool value) {
  state_.isKinematic = value;
  // Drops the velocity, so a body made non-kinematic later does not resume its old motion.
  if (value) state_.velocity = {};
}

void Rigidbody3D::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                    ForceMode mode) {
  physics::AddExplosionForce(state_, transform().position(), force, position, radius, upwardsModifier, mode);
}

void Rigidbody3D::FixedUpdate() {
  const Vector3 position = transform().position();
  const Vector3 next = Integrate(state_, position, kGravity, world().time().fixedDeltaTime());
  if (!(next == position)) transform().SetPosition(next);
}

}  // namespace engine::physics
