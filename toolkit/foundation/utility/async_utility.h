#pragma once
// Bridges between per-frame routines and futures.
//
// Futures resume on the main thread from the world's dispatcher, which is pumped once a frame,
// so a WaitUntil tests its predicate at most once per frame and never races the frame.
#include <functional>
#include <stdexcept>

#include "platform/engine/routine.h"
#include "platform/engine/task.h"

namespace orvan {

class AsyncUtility {
 public:
  // Completes when `predicate` returns true: tested now, then once per dispatcher pump. A
  // throwing predicate faults the future with the exception's text.
  static engine::Future<void> WaitUntil(std::function<bool()> predicate);

  // A routine that ends when `task` has ended; a faulted task's error is thrown out of the
  // routine (the engine then ends the routine and logs it).
  static engine::Routine RunAsync(engine::Future<void> task);

  // The same, handing a successful task's result to `callback` before ending.
  template <class T>
  static engine::Routine RunAsync(engine::Future<T> task, std::function<void(const T&)> callback) {
    while (!task.IsDone()) co_await engine::NextFrame();
    if (task.IsFaulted()) throw std::runtime_error(task.Error());
    if (callback) callback(task.Value());
  }
};

}  // namespace orvan
