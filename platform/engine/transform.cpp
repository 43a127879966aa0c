/*
 * Forwards hierarchy calls to the game object and keeps world placement as a lazily rebuilt cache.
 * A changed local value or parent marks the subtree stale through InvalidateWorld; the next world
 * read calls UpdateWorld, which pulls clean values down from the parents. World setters convert
 * their argument into the parent's space and store only local values.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(size_t index) const {
  GameObject* c = gameObject().child(index);
  return c ? &c->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::GetSiblingIndex() const { return gameObject().siblingIndex(); }
void Transform::SetSiblingIndex(size_t index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(static_cast<size_t>(-1)); }

Transform* Transform::Find(const std::string& path) const {
  GameObject* g = gameObject().Find(path);
  return g ? &g->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

namespace {

// Inverse of translate * rotate * scale, where a zero scale maps its axis to zero.
Matrix4x4 InverseTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // The factors are undone in reverse order: translation, then rotation, then scale. A scale of
  // {2, 0, 1} inverts to {0.5, 0, 1}, keeping infinities out of the matrix.
  auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
  return Matrix4x4::Scale({inverse(scale.x), inverse(scale.y), inverse(scale.z)}) *
         Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-position);
}

}  // namespace

void Transform::InvalidateWorld() {
  if (worldStale_) return;  // its subtree is stale already, each one counted when it went stale
  worldStale_ = true;
  // Counts turns from clean to stale, not sets: two moves with no world read between them add one.
  ++worldVersion_;
  for (size_t i = 0; i < childCount(); ++i) GetChild(i)->InvalidateWorld();
}

void Transform::ParentChanged() {
  // Comes before the callback, so an override that reads world values gets them under the new
  // parent.
  InvalidateWorld();
  OnTransformParentChanged();
}

void Transform::UpdateWorld() const {
  if (!worldStale_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Matrix4x4 localInverse = InverseTRS(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) {
    // Reading the parent's matrix cleans the whole chain above first. The early return in
    // InvalidateWorld relies on this: a clean transform below a stale one would miss later
    // changes.
    localToWorld_ = p->localToWorldMatrix() * local;
    worldToLocal_ = localInverse * p->worldToLocalMatrix();
    worldRotation_ = p->rotation() * localRotation_;
  } else {
    localToWorld_ = local;
    worldToLocal_ = localInverse;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  UpdateWorld();
  return worldToLocal_;
}

Vector3 Transform::position() const {
  const Vector4 column = localToWorldMatrix().GetColumn(3);
  return {column.x, column.y, column.z};
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
  // The length of each world axis along the rotated local axis, signed so mirroring shows.
  const Matrix4x4& m = localToWorldMatrix();
  const Quaternion r = rotation();
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  float scale[3];
  // An unrotated root with x scale -2 maps Right to (-2, 0, 0), whose dot product with Right is
  // -2.
  for (int i = 0; i < 3; ++i) scale[i] = Vector3::Dot(r * axes[i], m.MultiplyVector(axes[i]));
  return {scale[0], scale[1], scale[2]};
}

Vector3 Transform::TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }

void Transform::Translate(Vector3 delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the transform's own.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 forward = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine
