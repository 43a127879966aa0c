#pragma once
// 3D collider components: a sphere or a box that follows its object's transform. Queries go
// through Physics3D; trigger contacts reach ITriggerHandler3D. Switching the collider or its
// object off ends its contacts at once.
#include <memory>

#include "platform/engine/component.h"
#include "platform/physics2d/physics_world3d.h"

namespace engine::physics {

class Physics3D;

class Collider3D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  ColliderId id() const { return id_; }

  // Called by Physics3D before each query.
  void SyncFromTransform();

 protected:
  virtual ShapeDesc3D Shape() const = 0;
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release();
  Pose3D CurrentPose() const;

  std::weak_ptr<Physics3D> physics_;
  ColliderId id_ = kNoId;
  bool isTrigger_ = false;
};

class SphereCollider3D : public Collider3D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value) { radius_ = value; ShapeChanged(); }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 value) { center_ = value; ShapeChanged(); }

 protected:
  ShapeDesc3D Shape() const override { return SphereShape3D(radius_, center_); }

 private:
  float radius_ = 0.5f;
  Vector3 center_;
};

class BoxCollider3D : public Collider3D {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 value) { size_ = value; ShapeChanged(); }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 value) { center_ = value; ShapeChanged(); }

 protected:
  ShapeDesc3D Shape() const override { return BoxShape3D(size_, center_); }

 private:
  Vector3 size_{1.0f, 1.0f, 1.0f};
  Vector3 center_;
};

}  // namespace engine::physics
