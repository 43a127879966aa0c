#pragma once
// The motion state of a simple 3D rigid body: velocity integrated with gravity and drag, no
// collision response. Enough for pieces that burst apart and fall.
#include "platform/engine/math/vector.h"

namespace engine::physics {

enum class ForceMode {
  Force,           // mass-scaled, applied over the step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, mass ignored
  Acceleration,    // over the step, mass ignored
};

struct RigidBodyState3D {
  Vector3 velocity;
  float mass = 1.0f;
  float drag = 0.0f;
  bool useGravity = true;
  bool isKinematic = false;
  // Forces and accelerations gathered since the last step, applied by Integrate.
  Vector3 pendingAcceleration;
};

void AddForce(RigidBodyState3D& body, Vector3 force, ForceMode mode);

// Pushes the body away from an explosion. The push falls off linearly from full strength at
// the explosion to nothing at radius (a radius of 0 pushes at any distance with full
// strength). The direction starts at a point upwardsModifier below the explosion, so a body at
// the explosion's own position is thrown straight up.
void AddExplosionForce(RigidBodyState3D& body, Vector3 bodyPosition, float explosionForce, Vector3 explosionPosition,
                       float explosionRadius, float upwardsModifier, ForceMode mode);

// Advances one step and returns the new position. Kinematic bodies do not move and forget
// their pending forces.
Vector3 Integrate(RigidBodyState3D& body, Vector3 position, Vector3 gravity, float dt);

}  // namespace engine::physics
