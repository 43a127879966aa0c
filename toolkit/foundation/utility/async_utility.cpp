/*
 * Lets futures wait on a condition and lets routines wait on a future, by polling once per pump or
 * once per frame.
 */
#include "toolkit/foundation/utility/async_utility.h"

#include <coroutine>

namespace orvan {

namespace {

// Suspends a future-returning coroutine until the current world's next dispatcher pump.
struct NextPump {
  // Never ready, so every failed test suspends the coroutine and the loop cannot spin in place.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const {
    engine::CurrentDispatcher()->Post([handle]() mutable { handle.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace

engine::Future<void> AsyncUtility::WaitUntil(std::function<bool()> predicate) {
  while (!predicate()) co_await NextPump{};
}

engine::Routine AsyncUtility::RunAsync(engine::Future<void> task) {
  while (!task.IsDone()) co_await engine::NextFrame();
  if (task.IsFaulted()) throw std::runtime_error(task.Error());
}

}  // namespace orvan
