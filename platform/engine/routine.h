#pragma once
// Routines: per-frame coroutines hosted by a component.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);   // scaled time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();         // nested: runs on the same host, parent resumes when it ends
//     co_yield std::any(42);           // records a value readable through the handle, waits a frame
//   }
//
// Waits never end in the frame they began, except WaitForEndOfFrame (later in the same frame) and
// WaitUntil whose predicate already holds. An exception ends the routine and is logged.
#include <any>
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
class World;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to a scheduler; the Routine is empty afterwards.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, UnscaledSeconds, EndOfFrame, Until, Routine };
  Kind kind = Kind::None;
  long sinceFrame = 0;
  double until = 0.0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> other;
};

struct RoutineState {
  Routine::Handle coroutine;
  World* world = nullptr;
  Component* host = nullptr;
  std::shared_ptr<bool> hostAlive;
  RoutineWait wait;
  std::any current;
  bool done = false;
  bool faulted = false;  // ended by an exception
  bool running = false;
  bool stopRequested = false;
  std::weak_ptr<RoutineState> parent;  // set for a nested routine that its parent awaits inline
  std::shared_ptr<RoutineState> child;  // the inline routine this one waits for
  std::weak_ptr<RoutineState> self;
};

// A started routine. Empty handles are valid and never running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->done; }
  // The routine ended by throwing (the exception was logged).
  bool Faulted() const { return state_ && state_->faulted; }
  // The last value the routine yielded (empty if none).
  const std::any& Current() const;
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

  // Awaiting a handle waits until that routine has ended (it may run on another host).
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaitables that only routines can use.
namespace routine_detail {
struct Wait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct Nested {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

routine_detail::Wait NextFrame();
routine_detail::Wait WaitForSeconds(float seconds);
routine_detail::Wait WaitForSecondsRealtime(float seconds);
routine_detail::Wait WaitForEndOfFrame();
routine_detail::Until WaitUntil(std::function<bool()> predicate);
routine_detail::Until WaitWhile(std::function<bool()> predicate);

struct Routine::promise_type {
  RoutineState* state = nullptr;  // set when a scheduler starts the routine

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  routine_detail::Wait yield_value(std::any value);
  routine_detail::Nested await_transform(Routine child) { return {std::move(child)}; }
  template <class A>
  A&& await_transform(A&& awaitable) { return std::forward<A>(awaitable); }
};

}  // namespace engine
