#pragma once
// 2D collider components. A collider takes its pose, depth, scale and layer from its object
// before every physics step, so objects are moved by setting their transforms. It joins the
// body of a Rigidbody2D on the same object, otherwise it has a static body of its own.
//
// The physics collider exists while the component is enabled and its object active; switching
// either off ends its contacts at once.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/bounds.h"
#include "platform/engine/object.h"
#include "platform/physics2d/physics_world2d.h"

namespace engine::physics {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 value);
  // Density and material are fixed into the physics collider, so changing them rebuilds it
  // (its contacts end and start again).
  float density() const { return density_; }
  void SetDensity(float value);
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  void SetMaterial(float friction, float bounciness);

  // World-space box around the collider, at the current transform (zero size when it has no
  // usable shape).
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const;
  Rigidbody2D* attachedRigidbody() const;

  // The physics-world handle while the collider is live; kNoId otherwise.
  ColliderId id() const { return id_; }

  // Called by Physics2D before each step.
  void SyncFromTransform();

 protected:
  virtual ShapeDesc2D Shape() const = 0;
  // Subclasses call this when a shape parameter changes.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Rigidbody2D;
  void Create();
  void Release();
  // The body the collider belongs on: the Rigidbody2D's, else its own static one (made here).
  BodyId HomeBody(PhysicsWorld2D& world);
  // Moves the collider onto the right body after a Rigidbody2D came or went.
  void Rehome();
  void MaterialChanged();
  ColliderDef Def(std::uint64_t group) const;
  PhysicsWorld2D* World2D() const;

  std::weak_ptr<Physics2D> physics_;
  ColliderId id_ = kNoId;
  BodyId ownBody_ = kNoId;  // the static body used while there is no Rigidbody2D
  Vector2 syncedScale_{1.0f, 1.0f};
  // The transform's world version the body pose and scale were last taken from (0: none yet).
  uint64_t syncedWorldVersion_ = 0;
  bool isTrigger_ = false;
  Vector2 offset_;
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 value) { size_ = value; ShapeChanged(); }

 protected:
  ShapeDesc2D Shape() const override { return BoxShape(size_, offset()); }

 private:
  Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value) { radius_ = value; ShapeChanged(); }

 protected:
  ShapeDesc2D Shape() const override { return CircleShape(radius_, offset()); }

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 value) { size_ = value; ShapeChanged(); }
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection value) { direction_ = value; ShapeChanged(); }

 protected:
  ShapeDesc2D Shape() const override { return CapsuleShape(size_, direction_, offset()); }

 private:
  Vector2 size_{0.5f, 1.0f};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// A convex outline of 3 to 8 points.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> value) { points_ = std::move(value); ShapeChanged(); }

 protected:
  ShapeDesc2D Shape() const override { return PolygonShape(points_, offset()); }

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> value) { points_ = std::move(value); ShapeChanged(); }

 protected:
  ShapeDesc2D Shape() const override { return EdgeShape(points_, offset()); }

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine::physics
