#pragma once
// A simple 3D rigid body: gravity, drag, forces and explosions integrated in each fixed step.
// Kinematic bodies stay where their transform puts them.
#include "platform/engine/component.h"
#include "platform/physics2d/motion3d.h"

namespace engine::physics {

class Rigidbody3D : public Component {
 public:
  static constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

  bool isKinematic() const { return state_.isKinematic; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return state_.useGravity; }
  void SetUseGravity(bool value) { state_.useGravity = value; }
  float mass() const { return state_.mass; }
  void SetMass(float value) { state_.mass = value; }
  float drag() const { return state_.drag; }
  void SetDrag(float value) { state_.drag = value; }
  Vector3 velocity() const { return state_.velocity; }
  void SetVelocity(Vector3 value) { state_.velocity = value; }

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force) { physics::AddForce(state_, force, mode); }
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

 protected:
  void FixedUpdate() override;

 private:
  RigidBodyState3D state_;
};

}  // namespace engine::physics
