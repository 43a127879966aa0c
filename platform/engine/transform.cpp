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
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return rotation() * Vector3::Scale(lossyScale(), local) + position();
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 unrotated = Quaternion::Inverse(rotation()) * (world - position());
  const Vector3 s = lossyScale();
  auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {divide(unrotated.x, s.x), divide(unrotated.y, s.y), divide(unrotated.z, s.z)};
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 forward = worldTarget - position();
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine
