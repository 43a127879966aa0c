#pragma once
// A Box2D body for the colliders of its object. Dynamic bodies are simulated and write their
// pose back to the transform after each step; kinematic bodies move by their velocity; all of
// them follow the transform when something else moves it.
#include "platform/engine/component.h"
#include "platform/physics2d/physics_world2d.h"

namespace engine::physics {

class Physics2D;

class Rigidbody2D : public Component {
 public:
  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 value);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float value);
  float mass() const;

  void AddForce(Vector2 force);
  void AddImpulse(Vector2 impulse);
  void AddTorque(float torque);

  BodyId id() const { return id_; }

  // Called by Physics2D around each step.
  void SyncFromTransform();
  void WriteToTransform();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  PhysicsWorld2D* World2D() const;

  std::weak_ptr<Physics2D> physics_;
  BodyId id_ = kNoId;
  BodyType bodyType_ = BodyType::Dynamic;
  float gravityScale_ = 1.0f;
  // The pose last written to or read from the transform: a different transform pose means
  // something else moved the object, and the body follows.
  Vector2 syncedPosition_;
  float syncedAngle_ = 0.0f;
};

}  // namespace engine::physics
