#pragma once
// Component: behaviour attached to a game object, called by the world at fixed points of its life.
//
// Order for one component: Awake (once, at the first activation of its object; synchronously
// inside AddComponent on an active object and inside Instantiate), OnEnable (after Awake and on
// every activation or SetEnabled(true)), Start (before its first Update), then every frame
// FixedUpdate (0..k times), Update, LateUpdate; OnDisable (on deactivation, SetEnabled(false) and
// before destruction) and OnDestroy (only if it woke).
//
// The world visits a component in a frame pass only while the pass can have work for it: the
// Start pass until it has started, and the update passes until the component turns out to keep
// Component's own empty FixedUpdate, Update or LateUpdate (the first call of the default takes it
// out of that pass for good). So an override must not call Component's own Update, LateUpdate or
// FixedUpdate: that call would take the component out of the pass.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component_pass.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  // The component's own switch. Transforms ignore it.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy: the state in which it gets frame calls.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Routines run on this component as host. They stop when the host's object is deactivated or the
  // host is destroyed; disabling the component alone does not stop them. Starting one runs it
  // synchronously to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Named delayed calls, in scaled seconds. Several may be pending under one name. A zero delay
  // runs on a later frame. They survive deactivation and die with the component.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Lifecycle state, read by the world and by tests.
  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults do nothing and take the component out of their pass (see above).
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Transforms and other structural components refuse SetEnabled.
  virtual bool CanBeDisabled() const { return true; }

  void DestroyNow() override;
  void ScheduleDestroy(float delaySeconds) override;

 private:
  friend class GameObject;
  friend class World;
  friend class Lifecycle;

  // Sets enableCalled_ and tells the world, whose passes look only at components with it set.
  void SetEnableCalled(bool value);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet; set through SetEnableCalled
  bool started_ = false;
  bool destroying_ = false;
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  // Slot in each of the world's pass lists, kNoSlot when not in it.
  std::array<uint32_t, static_cast<size_t>(ComponentPass::Count)> passSlots_{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
};

}  // namespace engine
