/*
 * Runs component-hosted coroutines across frames by recording what a suspended one waits for and
 * polling that record. An await_suspend writes a RoutineWait into the routine's RoutineState;
 * ResumeRoutines later asks WaitOver about it and calls Resume, which runs the body to its next
 * suspension or its end. A nested child is different: its Finish resumes the parent directly. Kill
 * and normal completion both end in Finish, which destroys the coroutine frame. MakeRoutine must
 * link the promise to its state before the first Resume, because the awaitables reach the world
 * through that link.
 */
#include "platform/engine/routine.h"

#include "platform/engine/base/log.h"
#include "platform/engine/frame_guard.h"
#include "platform/engine/game_object.h"
#include "platform/engine/task.h"
#include "platform/engine/world.h"

namespace engine {

// ---- Awaitables ------------------------------------------------------------------------------------

namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

routine_detail::Wait MakeWait(RoutineWait::Kind kind, double seconds = 0.0) {
  routine_detail::Wait w;
  w.wait.kind = kind;
  w.wait.until = seconds;  // relative here; made absolute when the routine suspends
  return w;
}
}  // namespace

// Turns a relative delay into a deadline at suspension, not when the awaitable is made: 0.5 s
// awaited at time 12.0 gives until = 12.5.
void routine_detail::Wait::await_suspend(Routine::Handle h) {
  RoutineState& s = StateOf(h);
  const TimeState& t = s.world->time();
  s.wait = wait;
  s.wait.sinceFrame = t.frameCount();
  if (wait.kind == RoutineWait::Kind::ScaledSeconds) s.wait.until = t.time() + wait.until;
  if (wait.kind == RoutineWait::Kind::UnscaledSeconds) s.wait.until = t.unscaledTime() + wait.until;
}

void routine_detail::Until::await_suspend(Routine::Handle h) {
  RoutineState& s = StateOf(h);
  s.wait = RoutineWait{};
  s.wait.kind = RoutineWait::Kind::Until;
  s.wait.predicate = predicate;
  s.wait.sinceFrame = s.world->time().frameCount();
}

// Starting the child runs it to its first suspension while the parent still counts as running, so
// a child that ends right there can't resume the parent through Finish; returning false does that
// instead.
bool routine_detail::Nested::await_suspend(Routine::Handle h) {
  RoutineState& parent = StateOf(h);
  auto child = parent.world->StartNestedRoutine(parent, std::move(this->child));
  if (!child || child->done) return false;  // finished synchronously: the parent goes on at once
  parent.child = child;
  parent.wait = RoutineWait{};
  parent.wait.kind = RoutineWait::Kind::Routine;
  parent.wait.other = child;
  parent.wait.sinceFrame = parent.world->time().frameCount();
  return true;
}

// Leaves s.child unset, unlike Nested: ResumeRoutines then polls the other routine's done flag,
// and killing the waiter leaves that routine running.
void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  RoutineState& s = StateOf(waiter);
  s.wait = RoutineWait{};
  s.wait.kind = RoutineWait::Kind::Routine;
  s.wait.other = state_;
  s.wait.sinceFrame = s.world->time().frameCount();
}

const std::any& RoutineHandle::Current() const {
  static const std::any kEmpty;
  return state_ ? state_->current : kEmpty;
}

routine_detail::Wait NextFrame() { return MakeWait(RoutineWait::Kind::NextFrame); }
routine_detail::Wait WaitForSeconds(float seconds) { return MakeWait(RoutineWait::Kind::ScaledSeconds, seconds); }
routine_detail::Wait WaitForSecondsRealtime(float seconds) { return MakeWait(RoutineWait::Kind::UnscaledSeconds, seconds); }
routine_detail::Wait WaitForEndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }
routine_detail::Until WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
routine_detail::Until WaitWhile(std::function<bool()> predicate) {
  return {[p = std::move(predicate)] { return !p(); }};
}

routine_detail::Wait Routine::promise_type::yield_value(std::any value) {
  state->current = std::move(value);
  return MakeWait(RoutineWait::Kind::NextFrame);
}

// Returning normally takes the coroutine to its final suspend, so Resume finishes it like a
// completed one and an awaiting parent goes on.
void Routine::promise_type::unhandled_exception() {
  if (state) state->faulted = true;
  // The host pointer may dangle by now, so the alive token is checked before it is dereferenced.
  const std::string host = state && state->hostAlive && *state->hostAlive ? DescribeSource(*state->host) : "a destroyed component";
  LogUnhandledError("a routine of " + host, std::current_exception());
}

// ---- Scheduling (World) ------------------------------------------------------------------------------

std::shared_ptr<RoutineState> World::MakeRoutine(Component& host, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  // The state now owns the coroutine frame, and Finish destroys it.
  state->coroutine = routine.Release();
  state->world = this;
  state->host = &host;
  state->hostAlive = host.AliveToken();
  // Weak, so the state doesn't keep itself alive; StartNestedRoutine gets only a reference and
  // needs this to link child to parent.
  state->self = state;
  state->coroutine.promise().state = state.get();
  routines_.push_back(state);
  return state;
}

RoutineHandle World::StartRoutine(Component& host, Routine routine) {
  if (!routine) return {};
  if (!host.IsAlive() || !host.gameObject().activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '" + (host.IsAlive() ? host.name() : std::string("?")) +
                 "' is inactive");
    return {};
  }
  auto state = MakeRoutine(host, std::move(routine));
  // The body runs to its first suspension before the caller gets the handle, which may therefore
  // already be finished.
  Resume(state);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> World::StartNestedRoutine(RoutineState& parent, Routine routine) {
  if (!routine || !parent.hostAlive || !*parent.hostAlive) return nullptr;
  auto state = MakeRoutine(*parent.host, std::move(routine));
  state->parent = parent.self;
  Resume(state);
  return state;
}

void World::StopRoutine(const RoutineHandle& handle) {
  if (handle.state()) Kill(handle.state());
}

void World::StopRoutinesOf(const Component& host) {
  // Iterates a copy because Kill destroys coroutine locals, whose destructors could change
  // routines_.
  auto snapshot = routines_;
  for (auto& r : snapshot)
    if (r->host == &host) Kill(r);
}

void World::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->done || state->running) return;
  // Cleared before resuming, since the body's next await fills it in again.
  state->wait = RoutineWait{};
  state->running = true;
  state->coroutine.resume();
  state->running = false;
  // A stop requested while the body ran wins over normal completion, so the parent isn't resumed.
  if (state->stopRequested) Finish(state, false);
  else if (state->coroutine.done()) Finish(state, true);
}

void World::Finish(const std::shared_ptr<RoutineState>& state, bool resumeParent) {
  if (state->done) return;
  // Set before destroy(), so a destructor in the frame that stops this routine again returns
  // early.
  state->done = true;
  if (state->coroutine) {
    state->coroutine.destroy();
    state->coroutine = {};
  }
  if (state->child) {
    auto child = std::move(state->child);
    Kill(child);
  }
  if (!resumeParent) return;
  if (auto parent = state->parent.lock()) {
    // The parent must still be suspended on this very routine; a running parent continues by
    // itself from Nested::await_suspend.
    if (!parent->done && !parent->running && parent->wait.kind == RoutineWait::Kind::Routine && parent->wait.other == state) {
      // A stale child would make ResumeRoutines skip the parent if it next awaits a RoutineHandle.
      parent->child = nullptr;
      Resume(parent);
    }
  }
}

void World::Kill(const std::shared_ptr<RoutineState>& state) {
  if (state->done) return;
  // A coroutine can't be destroyed while it executes, so only a flag is set here and Resume acts
  // on it.
  if (state->running) {
    state->stopRequested = true;  // finished when it next suspends
    if (state->child) Kill(state->child);
    return;
  }
  Finish(state, false);
}

bool World::WaitOver(const RoutineState& s, bool endOfFrame) const {
  using Kind = RoutineWait::Kind;
  const RoutineWait& w = s.wait;
  // The end-of-frame pass skips the frame check below, which lets such a wait end in the frame it
  // began.
  if (endOfFrame) return w.kind == Kind::EndOfFrame;
  if (w.kind == Kind::EndOfFrame || w.kind == Kind::None) return false;
  // A wait begun in frame 10 is first tested in frame 11, so even WaitForSeconds(0) takes a frame.
  if (w.sinceFrame >= time_.frameCount_) return false;
  switch (w.kind) {
    case Kind::NextFrame: return true;
    case Kind::ScaledSeconds: return time_.time_ >= w.until;
    case Kind::UnscaledSeconds: return time_.unscaledTime_ >= w.until;
    case Kind::Until: return w.predicate();
    case Kind::Routine: return !w.other || w.other->done;
    default: return false;
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  // Resumed routines may start others and grow routines_; the copy keeps iteration valid and
  // leaves newcomers for the next pass.
  auto snapshot = routines_;
  for (auto& r : snapshot) {
    if (r->done || r->running) continue;
    // An inactive host ends its routines rather than pausing them, so they don't continue on
    // reactivation.
    const bool hostLive = r->hostAlive && *r->hostAlive && r->host->gameObject().activeInHierarchy();
    if (!hostLive) {
      Kill(r);
      continue;
    }
    if (r->wait.kind == RoutineWait::Kind::Routine && r->child) continue;  // resumed by its child
    bool over = false;
    try {
      over = WaitOver(*r, endOfFrame);
    } catch (...) {
      LogUnhandledError("the wait condition of a routine of " + DescribeSource(*r->host), std::current_exception());
      Kill(r);
      continue;
    }
    if (over) Resume(r);
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
}

}  // namespace engine
