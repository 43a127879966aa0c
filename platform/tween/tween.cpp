/*
 * Builds tweens for common targets and adjusts them through handles, while the current world's
 * TweenManager runs them. A shortcut such as Move wraps a transform's getter and setter in a
 * Property, To turns that into Parts, and detail::Add passes them to the manager. The handle that
 * comes back holds the manager's record weakly, so its setters change nothing once the record is
 * gone but can still be chained.
 */
#include "platform/tween/tween.h"

#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"

namespace engine::tween {

// The id is copied so that it can still be read after the record is freed; an expired pointer
// leaves it at -1.
TweenHandle::TweenHandle(std::weak_ptr<detail::Record> record) : record_(std::move(record)) {
  if (auto live = record_.lock()) id_ = live->id;
}

TweenHandle& TweenHandle::SetEase(Easing easing) {
  if (auto live = record_.lock()) live->easing = std::move(easing);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // NaN fails the comparison and becomes 0, like a negative delay. The manager reads the delay
  // only until the tween has begun, so later changes have no effect.
  if (auto live = record_.lock()) live->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  // Selects the delta added on each step, so the delay is counted on the same clock as the run.
  if (auto live = record_.lock()) live->unscaled = ignore;
  return *this;
}

// The manager takes any negative count as endless, so only -1 may get through as one. With
// PingPong, an even count finishes on the start value.
TweenHandle& TweenHandle::SetLoops(int passes, LoopType type) {
  if (auto live = record_.lock()) {
    // Zero passes or anything below -1 is read as a single pass.
    live->passes = passes == -1 ? -1 : (passes >= 1 ? passes : 1);
    live->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
  // Replaces an earlier callback; a tween holds one.
  if (auto live = record_.lock()) live->onComplete = std::move(onComplete);
  return *this;
}

namespace detail {
TweenHandle Add(Parts parts) { return TweenManager::Current().Add(std::move(parts)); }
}  // namespace detail

// The two callbacks share the start alpha through `from`, which is filled when the tween begins,
// after its delay. Each step reads the colour again, so changes made elsewhere to red, green or
// blue survive. Going from alpha 1 to 0, ratio 0.25 writes 0.75.
TweenHandle Alpha(Property<Color> target, float to, float seconds) {
  auto from = std::make_shared<float>(0.0f);
  auto get = target.get;
  auto set = target.set;
  return detail::Add({target.owner, seconds, [from, get] { *from = get().a; },
                      [from, to, get, set](float r) { set(get().WithAlpha(Interpolate(*from, to, r))); }});
}

// The callbacks hold a plain reference to the transform. Naming it as owner is what protects them:
// the manager checks the owner before each step and drops the tween once it is destroyed.
Property<Vector3> WorldPosition(Transform& transform) {
  return {&transform, [&transform] { return transform.position(); },
          [&transform](const Vector3& v) { transform.SetPosition(v); }};
}

Property<Vector3> LocalPosition(Transform& transform) {
  return {&transform, [&transform] { return transform.localPosition(); },
          [&transform](const Vector3& v) { transform.SetLocalPosition(v); }};
}

Property<Vector3> LocalScale(Transform& transform) {
  return {&transform, [&transform] { return transform.localScale(); },
          [&transform](const Vector3& v) { transform.SetLocalScale(v); }};
}

Property<Quaternion> WorldRotation(Transform& transform) {
  return {&transform, [&transform] { return transform.rotation(); },
          [&transform](const Quaternion& q) { transform.SetRotation(q); }};
}

Property<Quaternion> LocalRotation(Transform& transform) {
  return {&transform, [&transform] { return transform.localRotation(); },
          [&transform](const Quaternion& q) { transform.SetLocalRotation(q); }};
}

TweenHandle Move(Transform& transform, Vector3 to, float seconds) { return To(WorldPosition(transform), to, seconds); }

TweenHandle MoveLocal(Transform& transform, Vector3 to, float seconds) {
  return To(LocalPosition(transform), to, seconds);
}

TweenHandle Scale(Transform& transform, Vector3 to, float seconds) { return To(LocalScale(transform), to, seconds); }

// Because the shorter arc is taken, a turn of 270 degrees plays as 90 degrees the other way.
TweenHandle Rotate(Transform& transform, Quaternion to, float seconds) {
  return To(WorldRotation(transform), to, seconds);
}

TweenHandle RotateLocal(Transform& transform, Quaternion to, float seconds) {
  return To(LocalRotation(transform), to, seconds);
}

void Cancel(int id) {
  // Empty handles carry -1; returning here also avoids creating a manager for nothing.
  if (id == -1) return;
  detail::TweenManager::Current().Cancel(id);
}

void Cancel(const Object& target) { detail::TweenManager::Current().Cancel(target); }

// False as soon as a tween is cancelled, even though its record stays listed until the manager's
// next sweep.
bool IsTweening(int id) { return id != -1 && detail::TweenManager::Current().IsTweening(id); }

// A game object also counts while a tween owned by one of its components runs.
bool IsTweening(const Object& target) { return detail::TweenManager::Current().IsTweening(target); }

}  // namespace engine::tween
