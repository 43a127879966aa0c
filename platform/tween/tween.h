// Tweens: values that move from a start to an end over time, eased, on the world's frame loop.
//
// Every tween advances once per frame in the world's Update frame hook (after every component's
// Update, before routines and LateUpdate), so LateUpdate code such as camera followers sees this
// frame's tweened values. A tween first advances on the frame after the one that created it.
//
// A tween's target is a Property: a getter and setter guarded by the object that owns the value
// (a transform, a sprite renderer, a canvas group...). Once that owner is destroyed the tween is
// dropped without completion. Render and UI modules add their own Property makers; transforms
// and plain values are covered here.
//
// Each tween has an integer id (never -1). Cancelling by id or by target never runs the
// completion; cancelling -1 or an id that is not running does nothing.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/math/color.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/tween/easing.h"

namespace engine {
class Transform;
}

namespace engine::tween {

enum class LoopType {
  Restart,   // every pass runs start to end
  PingPong,  // passes alternate start to end, end to start
};

template <class T>
struct Property {
  Object* owner = nullptr;       // null: the tween is never dropped for a destroyed owner
  std::function<T()> get;        // read once, when the tween starts (after its delay)
  std::function<void(const T&)> set;
};

namespace detail {
struct Record;
}

// Fluent settings of a running tween. Calls on a handle whose tween has ended do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::Record> record);

  // -1 for an empty handle.
  int id() const { return id_; }

  TweenHandle& SetEase(Easing easing);
  // Seconds before the tween starts; the start value is read when it ends.
  TweenHandle& SetDelay(float seconds);
  // Advance on unscaled frame time, so the tween runs while the game is paused.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  // passes: how many times the tween runs; -1 runs forever (and never completes). With
  // PingPong, 2 passes go there and back.
  TweenHandle& SetLoops(int passes, LoopType type = LoopType::Restart);
  // Runs once, after the last pass has written the end value. Never runs for a cancelled or
  // dropped tween.
  TweenHandle& OnComplete(std::function<void()> onComplete);

 private:
  std::weak_ptr<detail::Record> record_;
  int id_ = -1;
};

// Interpolation between two values of a tweened type, unclamped so back and elastic eases can
// overshoot. Rotations take the shorter arc.
inline float Interpolate(float a, float b, float r) { return a + (b - a) * r; }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float r) { return Vector2::LerpUnclamped(a, b, r); }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float r) { return Vector3::LerpUnclamped(a, b, r); }
inline Color Interpolate(Color a, Color b, float r) { return Color::LerpUnclamped(a, b, r); }
inline Quaternion Interpolate(Quaternion a, Quaternion b, float r) { return Quaternion::SlerpUnclamped(a, b, r); }

namespace detail {
// Type-erased parts of a tween, built by the templates below.
struct Parts {
  Object* owner = nullptr;
  float seconds = 0.0f;
  std::function<void()> begin;             // reads the start value
  std::function<void(float ratio)> apply;  // writes the value at an eased ratio
};
TweenHandle Add(Parts parts);
}  // namespace detail

// Tweens target from its value at the start to `to`.
template <class T>
TweenHandle To(Property<T> target, T to, float seconds) {
  auto from = std::make_shared<T>();
  auto get = target.get;
  auto set = target.set;
  return detail::Add({target.owner, seconds, [from, get] { *from = get(); },
                      [from, to, set](float r) { set(Interpolate(*from, to, r)); }});
}

// Tweens target from `from` to `to` (the current value is not read).
template <class T>
TweenHandle FromTo(Property<T> target, T from, T to, float seconds) {
  auto set = target.set;
  return detail::Add({target.owner, seconds, [] {}, [from, to, set](float r) { set(Interpolate(from, to, r)); }});
}

// Tweens a plain value and hands each step's value to onUpdate (the update callback). An owner,
// when given, drops the tween once destroyed.
template <class T>
TweenHandle Value(Object* owner, T from, T to, float seconds, std::function<void(T)> onUpdate) {
  return detail::Add(
      {owner, seconds, [] {}, [from, to, onUpdate = std::move(onUpdate)](float r) { onUpdate(Interpolate(from, to, r)); }});
}

// Tweens only the alpha of a colour property, keeping its colour channels live.
TweenHandle Alpha(Property<Color> target, float to, float seconds);

// Transform targets (owned by the transform).
Property<Vector3> WorldPosition(Transform& transform);
Property<Vector3> LocalPosition(Transform& transform);
Property<Vector3> LocalScale(Transform& transform);
Property<Quaternion> WorldRotation(Transform& transform);
Property<Quaternion> LocalRotation(Transform& transform);

TweenHandle Move(Transform& transform, Vector3 to, float seconds);
TweenHandle MoveLocal(Transform& transform, Vector3 to, float seconds);
TweenHandle Scale(Transform& transform, Vector3 to, float seconds);
TweenHandle Rotate(Transform& transform, Quaternion to, float seconds);
TweenHandle RotateLocal(Transform& transform, Quaternion to, float seconds);

// Cancels one tween without completion. -1 and unknown ids do nothing.
void Cancel(int id);
// Cancels, without completion, every tween owned by target, and when target is a game object,
// every tween owned by one of its components.
void Cancel(const Object& target);
bool IsTweening(int id);
bool IsTweening(const Object& target);

}  // namespace engine::tween
