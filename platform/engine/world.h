#pragma once
// World: one running game. It owns the clock and time, the scenes and their objects, the object
// templates, the routines and delayed calls, the frame hooks that platform modules add, and the
// main-thread dispatcher.
//
// Frame order of Step():
//   time advance; Input hooks; main-thread dispatcher (task continuations);
//   PreFixed hooks; 0..k fixed steps (Fixed hooks, then FixedUpdate); PostFixed hooks;
//   Start for new components, Update; routines and delayed calls; LateUpdate;
//   Render hooks; end of frame (end-of-frame routines, EndOfFrame hooks, scene operations,
//   deferred destroys, release of destroyed objects).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/component_pass.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/event.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace engine {

class Component;
class FileSystem;
class GameObject;
class Preferences;
class Random;
class Object;
class Scene;
class SceneManager;
class Templates;
class Transform;
struct Template;

// Process-wide services a world may replace with its own (a file root, preferences, the shared
// random source). They are swapped in while the world is current, so two worlds in one process,
// two game clients in one test, keep separate saves, settings and random streams.
struct WorldServices {
  std::shared_ptr<FileSystem> files;
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<Random> random;
};

enum class FramePhase { Input, PreFixed, Fixed, PostFixed, Update, LateUpdate, Render, EndOfFrame };

using FrameHookId = std::uint64_t;

class World {
 public:
  explicit World(std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that statics, object creation and time accessors refer to. Throws if none.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();
  // Services of this world only; empty members keep the process defaults.
  void UseServices(WorldServices services);

  // Makes a world current for a scope, then restores the previous one.
  class Scope {
   public:
    explicit Scope(World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous_;
    WorldServices restore_;
  };

  // Runs one frame.
  void Step();

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Clock& clock() { return *clock_; }
  SceneManager& scenes() { return *scenes_; }
  Templates& templates() { return *templates_; }
  Dispatcher& dispatcher() { return *dispatcher_; }
  const std::shared_ptr<Dispatcher>& dispatcherPtr() const { return dispatcher_; }

  // Platform modules plug into the frame here. Hooks of one phase run by ascending order, then
  // by registration. A hook may remove itself or others while running.
  FrameHookId AddFrameHook(FramePhase phase, int order, std::function<void()> hook);
  void RemoveFrameHook(FrameHookId id);

  // The application's focus and pause, as the window reports them (focus lost to another
  // window; paused while minimised or sent to the background). Each event is raised only on a
  // change, with the new value. A world starts focused and running.
  bool applicationFocused() const { return applicationFocused_; }
  bool applicationIsPaused() const { return applicationIsPaused_; }
  void SetApplicationFocus(bool focused);
  void SetApplicationPaused(bool paused);
  Event<bool> applicationFocusChanged;
  Event<bool> applicationPaused;

  // Creates a live copy of a template: the builder authors the objects, then the copy wakes in
  // hierarchy order. Returns the copy's root.
  GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& source, Transform* parent, const Vector3& position,
                          const Quaternion& rotation, bool worldSpace = true);

  // Queries across every loaded scene, in scene order then hierarchy order.
  template <class T> T* FindFirstObjectByType() const;
  template <class T> std::vector<T*> FindObjectsByType(bool includeInactive = false) const;
  // The first object active in the hierarchy that carries `tag`, or null.
  GameObject* FindGameObjectWithTag(const std::string& tag) const;
  // Grows whenever an object or component is created or destroyed, an object changes parent,
  // sibling order or scene, or a scene unloads: a list found by the queries above in hierarchy
  // order stays valid while it is unchanged.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // Storage behind WorldLocal<T>.
  template <class T>
  T& Local(const void* key, const std::function<T()>& init) {
    auto it = locals_.find(key);
    if (it == locals_.end()) it = locals_.emplace(key, std::make_shared<T>(init())).first;
    return *static_cast<T*>(it->second.get());
  }

  // Routine scheduling (used by Component).
  RoutineHandle StartRoutine(Component& host, Routine routine);
  // Starts `routine` on the host of `parent`, which awaits it inline.
  std::shared_ptr<RoutineState> StartNestedRoutine(RoutineState& parent, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutinesOf(const Component& host);

  // Delayed calls (used by Component).
  void ScheduleInvoke(Component& host, const std::string& name, float delay, float repeat, std::function<void()> call);
  void CancelInvokes(const Component& host, const std::string* name);
  bool HasInvokes(const Component& host, const std::string* name) const;

  // Object creation and destruction bookkeeping (used by GameObject, Component, Scene).
  // While construction is suspended, new objects and components do not wake; the builder of a
  // scene or template runs suspended and the finished hierarchy wakes in one pass.
  bool wakeSuspended() const { return suspendWake_ > 0; }
  void SuspendWake() { ++suspendWake_; }
  void ResumeWake() { --suspendWake_; }
  Scene* creationScene() const;
  void SetCreationScene(Scene* scene) { creationScene_ = scene; }
  void RegisterComponent(Component& component);
  void UnregisterComponent(Component& component);
  // Takes `component` out of one frame pass (it has nothing to do there any more).
  void LeavePass(Component& component, ComponentPass pass);
  // The component's enableCalled_ changed (its OnEnable or OnDisable is next): passes visit it
  // again, or skip it.
  void NoteEnableCalled(Component& component);
  void NoteHierarchyChange() { ++hierarchyVersion_; }
  void Bury(std::unique_ptr<Object> object);
  void DeferDestroy(Object& object, float delaySeconds);
  void ForEachLoadedScene(const std::function<void(Scene&)>& visit) const;

 private:
  bool applicationFocused_ = true;
  bool applicationIsPaused_ = false;
  // Shared with a running phase's list of due hooks, which a hook may change under it.
  struct HookCall {
    std::function<void()> run;
    bool removed = false;
  };
  struct Hook {
    FrameHookId id;
    FramePhase phase;
    int order;
    std::shared_ptr<HookCall> call;
  };
  struct Invocation {
    Component* host;
    std::shared_ptr<bool> hostAlive;
    std::string name;
    double due;
    float repeat;  // <= 0: once
    long scheduledFrame;
    std::function<void()> call;
    bool cancelled = false;
  };
  struct PendingDestroy {
    std::shared_ptr<bool> alive;
    Object* object;
    double due;  // scaled time; 0 = end of this frame
  };

  void AdvanceTime();
  void RunHooks(FramePhase phase);
  void RunFixedSteps();
  // Visits the active and enabled components of `pass` in creation order; components that join
  // during the pass wait for the next one.
  void RunPass(ComponentPass pass, void (World::*call)(Component&));
  void CompactPasses();
  void CallStart(Component& c);
  void CallUpdate(Component& c);
  void CallLateUpdate(Component& c);
  void CallFixedUpdate(Component& c);
  void ResumeRoutines(bool endOfFrame);
  void Resume(const std::shared_ptr<RoutineState>& state);
  std::shared_ptr<RoutineState> MakeRoutine(Component& host, Routine routine);
  void Finish(const std::shared_ptr<RoutineState>& state, bool resumeParent);
  void Kill(const std::shared_ptr<RoutineState>& state);
  bool WaitOver(const RoutineState& state, bool endOfFrame) const;
  void RunInvokes();
  void RunDeferredDestroys();
  void ReleaseBuried();

  std::shared_ptr<Clock> clock_;
  TimeState time_;
  double lastClock_ = 0.0;
  double startClock_ = 0.0;
  double fixedAccumulator_ = 0.0;
  bool firstFrame_ = true;
  std::shared_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Templates> templates_;
  std::vector<Hook> hooks_;
  std::vector<std::shared_ptr<HookCall>> dueHooks_;  // reused by RunHooks from frame to frame
  FrameHookId nextHookId_ = 0;
  // Per pass, its components in creation order; null = a slot left since the last compaction.
  // `enabled` has bit i set while entries[i] is enabled (between its OnEnable and OnDisable), so
  // a pass steps over the many components of inactive objects a word at a time.
  struct PassList {
    std::vector<Component*> entries;
    std::vector<uint64_t> enabled;
    size_t live = 0;

    void SetEnabled(size_t slot, bool value);
    // The first slot at or after `from` with its bit set, or `end` when none is before it.
    size_t NextEnabled(size_t from, size_t end) const;
  };
  std::array<PassList, static_cast<size_t>(ComponentPass::Count)> passes_;
  uint64_t hierarchyVersion_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<std::shared_ptr<Invocation>> invokes_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<Object>> buried_;
  std::map<const void*, std::shared_ptr<void>> locals_;
  WorldServices services_;
  WorldServices ApplyServices() const;  // swaps this world's services in; returns what they replaced
  static void RestoreServices(const WorldServices& previous);
  int suspendWake_ = 0;
  Scene* creationScene_ = nullptr;
  bool tearingDown_ = false;
  friend class SceneManager;
};

}  // namespace engine
