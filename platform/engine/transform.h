#pragma once
// Transform: position, rotation and scale of a game object, local to its parent.
//
// The hierarchy itself lives in GameObject; the transform forwards to it so callers can walk
// parents and children from either. World values come from the local-to-world matrix, the
// product of the local matrices up the parent chain, so a rotated child of a non-uniformly
// scaled or mirrored parent lands where the parent's scale puts it. The matrix is cached until
// this transform or one above it changes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/engine/component.h"
#include "platform/engine/math/matrix4x4.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const;
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* Find(const std::string& path) const;
  Transform* root() const;
  bool IsChildOf(const Transform& other) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { Assign(localRotation_, q); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { Assign(localScale_, s); }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale along this transform's own axes: what remains of the local-to-world matrix
  // once the world rotation is taken out, ignoring any skew.
  Vector3 lossyScale() const;
  const Matrix4x4& localToWorldMatrix() const;
  // The inverse, level by level: a zero scale on an axis maps that axis to zero.
  const Matrix4x4& worldToLocalMatrix() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  // Set by every change of this transform; the reader clears it.
  bool hasChanged = true;
  // Grows whenever the world placement may have changed (this transform or one above it changed,
  // or its parent did); equal values mean the same world matrix. Starts at 1.
  uint64_t worldVersion() const { return worldVersion_; }

 protected:
  bool CanBeDisabled() const override { return false; }
  virtual void OnTransformParentChanged() {}
  // A child was added, removed or moved among its siblings.
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class GameObject;
  // Marks this transform's and its descendants' world values stale.
  void InvalidateWorld();
  // Sets a local value. Every set counts as a change (hasChanged), but the same bits again leave
  // the world values valid: objects set every frame to where they are cost no recomputation.
  template <class T>
  void Assign(T& field, const T& value) {
    hasChanged = true;
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    InvalidateWorld();
  }
  // Called by the hierarchy when the parent changes.
  void ParentChanged();
  void UpdateWorld() const;
  Vector3 localPosition_ = Vector3::Zero();
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_ = Vector3::One();
  // Once clean, every transform above is clean too: invalidation marks a whole subtree.
  mutable bool worldStale_ = true;
  uint64_t worldVersion_ = 1;
  mutable Matrix4x4 localToWorld_;
  mutable Matrix4x4 worldToLocal_;
  mutable Quaternion worldRotation_;
};

}  // namespace engine
