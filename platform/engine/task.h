#pragma once
// Future<T> and Promise<T>: asynchronous results whose continuations run on the main thread.
//
// A continuation registered with Then(), and a coroutine suspended on `co_await future`, resume
// from the dispatcher of the world that was current when they were registered; the world pumps it
// once per frame, so async code never races the frame. A fault carries a TaskFailure: the
// exception's text, and for failures raised as TaskFailureError also a kind and a code, so a
// caller can tell a time-out from a refusal without reading the text.
//
//   Future<int> Load() { int v = co_await Fetch(); co_return v + 1; }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/dispatcher.h"

namespace engine {

template <class T>
class Future;
template <class T>
class Promise;

// Why a future failed. `kind` is a short word a caller may branch on ("timeout", "http", ...);
// empty for failures that carry only text. `code` is the kind's number (an HTTP status), 0 if none.
struct TaskFailure {
  std::string kind;
  int code = 0;
  std::string message;
};

// Awaiting a failed future throws this; what() is the message. Throwing it from a coroutine or
// from RunAsync work keeps the kind and code in the failed future.
class TaskFailureError : public std::runtime_error {
 public:
  explicit TaskFailureError(TaskFailure failure)
      : std::runtime_error(failure.message), failure_(std::move(failure)) {}
  const TaskFailure& failure() const { return failure_; }

 private:
  TaskFailure failure_;
};

namespace task_detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct State {
  std::mutex mutex;
  bool done = false;
  std::optional<Stored<T>> value;
  TaskFailure failure;
  std::vector<std::pair<std::shared_ptr<Dispatcher>, std::function<void()>>> continuations;

  void Complete(std::optional<Stored<T>> v, TaskFailure f) {
    decltype(continuations) pending;
    {
      std::lock_guard lock(mutex);
      if (done) return;  // first completion wins
      done = true;
      value = std::move(v);
      failure = std::move(f);
      pending.swap(continuations);
    }
    for (auto& [dispatcher, work] : pending) dispatcher->Post(std::move(work));
  }

  void OnDone(std::function<void()> work) {
    auto dispatcher = CurrentDispatcher();
    bool runNow = false;
    {
      std::lock_guard lock(mutex);
      if (done) runNow = true;
      else continuations.emplace_back(dispatcher, std::move(work));
    }
    if (runNow) dispatcher->Post(std::move(work));
  }
};

TaskFailure DescribeException(std::exception_ptr e);
inline TaskFailure TextFailure(std::string text) { return TaskFailure{{}, 0, std::move(text)}; }

}  // namespace task_detail

template <class T>
class Future {
 public:
  using State = task_detail::State<T>;

  Future() : state_(std::make_shared<State>()) {}
  explicit Future(std::shared_ptr<State> state) : state_(std::move(state)) {}

  static Future FromError(std::string error) { return FromFailure(task_detail::TextFailure(std::move(error))); }
  static Future FromFailure(TaskFailure failure) {
    Future f;
    f.state_->Complete(std::nullopt, std::move(failure));
    return f;
  }
  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  static Future FromValue(U value) {
    Future f;
    f.state_->Complete(std::move(value), {});
    return f;
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  static Future Completed() {
    Future f;
    f.state_->Complete(std::monostate{}, {});
    return f;
  }

  bool IsDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }
  bool IsFaulted() const {
    std::lock_guard lock(state_->mutex);
    return state_->done && !state_->value.has_value();
  }
  bool IsCompletedSuccessfully() const { return IsDone() && !IsFaulted(); }
  // The failure's message; empty unless faulted.
  std::string Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->failure.message;
  }
  TaskFailure Failure() const {
    std::lock_guard lock(state_->mutex);
    return state_->failure;
  }
  // The value of a successful future; throws for a pending or faulted one.
  const task_detail::Stored<T>& Value() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->done) throw std::logic_error("future is not done");
    if (!state_->value) throw TaskFailureError(state_->failure);
    return *state_->value;
  }

  // Runs `continuation` on the main thread once the future is done (next pump at the earliest).
  void Then(std::function<void(const Future&)> continuation) const {
    Future self = *this;
    state_->OnDone([self, continuation = std::move(continuation)] { continuation(self); });
  }

  // Awaiting resumes on the main thread; a fault rethrows as TaskFailureError (a runtime_error).
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const {
    state_->OnDone([handle]() mutable { handle.resume(); });
  }
  task_detail::Stored<T> await_resume() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->value) throw TaskFailureError(state_->failure);
    return *state_->value;
  }

  struct PromiseBase {
    std::shared_ptr<State> state = std::make_shared<State>();
    Future get_return_object() { return Future(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Complete(std::nullopt, task_detail::DescribeException(std::current_exception())); }
  };
  struct ValuePromise : PromiseBase {
    template <class U>
    void return_value(U&& v) { this->state->Complete(std::forward<U>(v), {}); }
  };
  struct VoidPromise : PromiseBase {
    void return_void() { this->state->Complete(std::monostate{}, {}); }
  };
  using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

 private:
  friend class Promise<T>;
  std::shared_ptr<State> state_;
};

template <class T>
class Promise {
 public:
  Future<T> GetFuture() const { return future_; }
  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  void SetValue(U value) const { future_.state_->Complete(std::move(value), {}); }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  void SetValue() const { future_.state_->Complete(std::monostate{}, {}); }
  void SetError(std::string error) const { SetFailure(task_detail::TextFailure(std::move(error))); }
  void SetFailure(TaskFailure failure) const { future_.state_->Complete(std::nullopt, std::move(failure)); }

 private:
  Future<T> future_;
};

// Runs `work` on a background thread. Its result (or exception) completes the future; the
// continuations still run on the main thread. `work` must not touch world objects. The browser
// build has no threads: there `work` runs at once, and the continuations still wait for the
// dispatcher as usual.
template <class F, class R = std::invoke_result_t<F>>
Future<R> RunAsync(F work) {
  Promise<R> promise;
  auto run = [promise, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        work();
        promise.SetValue();
      } else {
        promise.SetValue(work());
      }
    } catch (...) {
      promise.SetFailure(task_detail::DescribeException(std::current_exception()));
    }
  };
#ifdef __EMSCRIPTEN__
  run();
#else
  std::thread(std::move(run)).detach();
#endif
  return promise.GetFuture();
}

// A fire-and-forget coroutine (an "async void" method): exceptions are logged, not lost.
struct FireAndForget {
  struct promise_type {
    FireAndForget get_return_object() { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
};

}  // namespace engine
