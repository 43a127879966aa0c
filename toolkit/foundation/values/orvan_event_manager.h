#pragma once
// OrvanEventManager: a host object that runs delayed callbacks for code whose own object may be
// inactive. Made on first use as "Orvan Action Manager" in the active scene; it is not kept
// across scene loads, so a single-mode load drops it with its pending callbacks and the next use
// makes a new one.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/world_local.h"

namespace orvan {

using OrvanEvent = std::function<void()>;

class OrvanEventManager : public engine::Component {
 public:
  // The live host of the current world, made when there is none.
  static OrvanEventManager& Instance();

  // Calls `callback` after `delay` seconds of scaled game time if `target` still exists then
  // (inactive is fine). An empty target never fires.
  static void InvokeAfterDelay(const engine::Object* target, float delay, OrvanEvent callback);
  // Calls `callback` at the end of the current frame, after rendering, if `target` still exists.
  static void InvokeAfterEndOfFrame(const engine::Object* target, OrvanEvent callback);
  // Runs the routine that `factory` makes on the host. The factory is kept until the routine
  // ends, so a coroutine lambda may use its captures throughout.
  static engine::RoutineHandle StartInactiveRoutine(std::function<engine::Routine()> factory);

 protected:
  void Awake() override;

 private:
  static engine::Routine AfterDelay(std::shared_ptr<bool> targetAlive, float delay, OrvanEvent callback);
  static engine::Routine AfterEndOfFrame(std::shared_ptr<bool> targetAlive, OrvanEvent callback);
  static engine::Routine RunMade(std::function<engine::Routine()> factory);

  static engine::WorldLocal<engine::Ref<OrvanEventManager>> instance_;
};

}  // namespace orvan
