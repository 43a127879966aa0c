/*
 * Checks the bridge between futures and frame-driven routines in both directions. WaitUntil turns
 * a polled condition into a future, RunAsync lets a routine wait for a future, and ToTask gives a
 * future for the last value a routine yields. Nothing moves on between frames, so the tests change
 * a promise or a flag, step the driver and then look at the result.
 */
#include "toolkit/foundation/utility/async_utility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/test_driver.h"
#include "toolkit/foundation/utility/routine_extensions.h"

namespace orvan {
namespace {

// Adds nothing to Component; the tests need one because routines are started on a component.
class Host : public engine::Component {};

class RoutineBridgeTest : public ::testing::Test {
 protected:
  // Declared before host because members are initialised in order, and the game object is created
  // while the driver already exists.
  engine::TestDriver driver;
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineBridgeTest, WaitUntilTestsOncePerFrameAndCompletesWhenTrue) {
  bool ready = false;
  int calls = 0;
  engine::Future<void> waiting = AsyncUtility::WaitUntil([&] {
    ++calls;
    return ready;
  });
  EXPECT_EQ(calls, 1);  // tested at once
  driver.StepFrames(3);
  EXPECT_FALSE(waiting.IsDone());
  // One test at the call and one in each of the three frames make four.
  EXPECT_EQ(calls, 4);
  ready = true;
  driver.Step();
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());

  // A condition that is true at the first test gives a finished future without a single frame.
  EXPECT_TRUE(AsyncUtility::WaitUntil([] { return true; }).IsCompletedSuccessfully());
}

TEST_F(RoutineBridgeTest, WaitUntilFaultsWhenThePredicateThrows) {
  int calls = 0;
  engine::Future<void> waiting = AsyncUtility::WaitUntil([&]() -> bool {
    // The first test happens inside the call to WaitUntil, so throwing at the second puts the
    // exception in a later frame, where it has to arrive through the future.
    if (++calls == 2) throw std::runtime_error("predicate broke");
    return false;
  });
  driver.Step();
  ASSERT_TRUE(waiting.IsFaulted());
  EXPECT_NE(waiting.Error().find("predicate broke"), std::string::npos);
}

TEST_F(RoutineBridgeTest, RunAsyncEndsWithTheTaskAndHandsOverItsResult) {
  engine::Promise<int> promise;
  int received = 0;
  engine::RoutineHandle running =
      host->StartRoutine(AsyncUtility::RunAsync<int>(promise.GetFuture(), [&](const int& v) { received = v; }));
  // While the promise has no value, the routine goes on waiting frame after frame.
  driver.StepFrames(2);
  EXPECT_TRUE(running.IsRunning());
  promise.SetValue(42);
  // Setting the promise does not resume the routine by itself; the next frame notices it, runs the
  // callback and ends.
  driver.Step();
  EXPECT_FALSE(running.IsRunning());
  EXPECT_EQ(received, 42);

  engine::Promise<void> done;
  engine::RoutineHandle plain = host->StartRoutine(AsyncUtility::RunAsync(done.GetFuture()));
  done.SetValue();
  driver.Step();
  EXPECT_FALSE(plain.IsRunning());
}

TEST_F(RoutineBridgeTest, RunAsyncRethrowsAFaultOutOfTheRoutine) {
  // Has to exist before the step that fails, because the error text is looked for in the log.
  engine::CaptureSink log;
  engine::Promise<int> promise;
  bool called = false;
  engine::RoutineHandle running =
      host->StartRoutine(AsyncUtility::RunAsync<int>(promise.GetFuture(), [&](const int&) { called = true; }));
  promise.SetError("download failed");
  // The fault ends the routine and is logged; it does not come out of Step, and the result
  // callback is skipped.
  driver.Step();
  EXPECT_FALSE(running.IsRunning());
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("download failed"));
}

// The values are taken by copy, since a coroutine keeps copies of such parameters across its
// suspensions, while references to the callers' temporaries would dangle.
engine::Routine YieldTwice(std::any first, std::any last) {
  co_yield first;
  co_yield last;
}

TEST_F(RoutineBridgeTest, ToTaskCompletesWithTheLastYieldedValueOrTheDefault) {
  engine::Future<int> seven = RoutineExtensions::ToTask<int>(YieldTwice(1, 7), *host);
  // The last value is a string where an int is wanted, so the future completes with 0 and does not
  // fault.
  engine::Future<int> notAnInt = RoutineExtensions::ToTask<int>(YieldTwice(1, std::string("x")), *host);
  EXPECT_FALSE(seven.IsDone());
  driver.StepFrames(3);
  ASSERT_TRUE(seven.IsCompletedSuccessfully());
  EXPECT_EQ(seven.Value(), 7);
  ASSERT_TRUE(notAnInt.IsCompletedSuccessfully());
  EXPECT_EQ(notAnInt.Value(), 0);
}

TEST_F(RoutineBridgeTest, ToTaskStaysPendingWhenItsHostGoes) {
  engine::Future<int> pending = RoutineExtensions::ToTask<int>(YieldTwice(1, 2), *host);
  // Destroying the host's object stops the routine before its end, so no last value is ever handed
  // over and the future stays open.
  engine::Object::Destroy(&host->gameObject());
  driver.StepFrames(3);
  EXPECT_FALSE(pending.IsDone());
}

TEST_F(RoutineBridgeTest, ToTaskStaysPendingWhenTheRoutineThrows) {
  engine::CaptureSink logs;
  // The lambda captures nothing, so the routine doesn't depend on the closure, which is gone after
  // this statement. The 5 it yields before throwing is not used as a result.
  engine::Future<int> pending = RoutineExtensions::ToTask<int>(
      []() -> engine::Routine {
        co_yield std::any(5);
        throw std::runtime_error("broken step");
      }(),
      *host);
  driver.StepFrames(3);
  EXPECT_FALSE(pending.IsDone());
  EXPECT_TRUE(logs.Contains("broken step"));
}

}  // namespace
}  // namespace orvan
