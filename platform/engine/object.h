#pragma once
// Object: the base of everything that lives in a world and can be destroyed (game objects,
// components, scenes), and Ref<T>, the weak handle that every long-lived reference uses.
//
// A destroyed object compares as empty through every Ref that points at it, even while its memory
// is still parked for release at the end of the frame. Statics that record an "Instance" hold a
// Ref, so a destroyed service reads as absent instead of dangling.
#include <cassert>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment the object is destroyed (immediately, or at the end of the frame for a
  // deferred destroy). Nothing calls into a destroyed object.
  bool IsAlive() const { return *alive_; }
  const std::shared_ptr<bool>& AliveToken() const { return alive_; }

  // Deferred destroy: takes effect at the end of the current frame (or after delaySeconds of
  // scaled time). Destroying a destroyed or null object does nothing.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Runs disable and destroy callbacks now; memory is released at a safe point later.
  static void DestroyImmediate(Object* object);

 protected:
  // Implemented by game objects, components and scenes.
  virtual void DestroyNow() = 0;
  virtual void ScheduleDestroy(float delaySeconds) = 0;
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

// Weak handle. Empty when default-constructed, when given nullptr, or once the target is destroyed.
// T may be an interface that a component implements: the handle finds the owning Object itself.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      alive_ = target->AliveToken();
    } else {
      static_assert(std::is_polymorphic_v<T>, "Ref<T> of a non-Object type needs a polymorphic T");
      const Object* owner = dynamic_cast<const Object*>(target);
      if (owner) alive_ = owner->AliveToken();
      else target_ = nullptr;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return (alive_ && *alive_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    if (!p) throw std::logic_error("access through an empty or destroyed reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
