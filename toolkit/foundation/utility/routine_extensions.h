#pragma once
// Runs a routine on a host component and exposes its end as a future.
#include <any>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/task.h"

namespace orvan {

class RoutineExtensions {
 public:
  // Starts `routine` on `host` and completes the future with the routine's last yielded value
  // when it ends: that value when it is a T, else T's default. The routine stops with its host,
  // and then the future stays pending.
  template <class T>
  static engine::Future<T> ToTask(engine::Routine routine, engine::Component& host) {
    engine::Promise<T> promise;
    // The routine runs as the host's own, so the engine waits exactly as it would for it.
    engine::RoutineHandle running = host.StartRoutine(std::move(routine));
    host.StartRoutine(CompleteWhenDone<T>(running, promise));
    return promise.GetFuture();
  }

 private:
  template <class T>
  static engine::Routine CompleteWhenDone(engine::RoutineHandle running, engine::Promise<T> promise) {
    co_await running;
    if (running.Faulted()) co_return;  // a routine that threw leaves the task uncompleted
    const T* last = std::any_cast<T>(&running.Current());
    promise.SetValue(last ? *last : T{});
  }
};

}  // namespace orvan
