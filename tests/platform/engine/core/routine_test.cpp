/*
 * Checks coroutines and delayed calls hosted by a component. A routine runs inside StartRoutine up
 * to its first wait, and the driver's steps then resume it as frames and scaled time pass. The
 * small routines below log each stage they reach, so a test can tell where one is suspended, while
 * the RoutineHandle reports whether it is running, has faulted or last yielded a value.
 */
#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"

using namespace engine;

namespace {
struct Host : Component {};

// The log is held by reference across the waits, so it must still exist whenever a step resumes
// the routine.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame");
  co_await WaitForSeconds(0.5f);
  log.push_back("seconds");
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner-begin");
  co_await NextFrame();
  log.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer-begin");
  co_await Inner(log);
  log.push_back("outer-end");
}

Routine Instant(std::vector<std::string>& log) {
  log.push_back("instant");
  co_return;
}

Routine OuterOfInstant(std::vector<std::string>& log) {
  co_await Instant(log);
  log.push_back("after-instant");
}

// Waiting first makes the exception surface during a driver step, not inside StartRoutine.
Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

Routine Yields() {
  co_yield std::any(7);
  co_yield std::any(8);
}
}  // namespace

TEST(Routine, RunsSynchronouslyToFirstWaitThenByFramesAndScaledTime) {
  TestDriver driver;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  RoutineHandle h = host->StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  driver.Step(0.1f);
  EXPECT_EQ(log.back(), "frame");
  // The half-second wait began in the previous step, whose 0.1 doesn't count towards it. This step
  // brings it to 0.3, still short; the next reaches 0.6 and ends it.
  driver.Step(0.3f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(h.IsRunning());
  driver.Step(0.3f);
  EXPECT_EQ(log.back(), "seconds");
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, ScaledWaitStallsAtTimeScaleZero) {
  TestDriver driver;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartRoutine(Steps(log));
  driver.Step();
  driver.world().time().SetTimeScale(0.0f);
  // The routine is already in its timed wait, and with a scale of zero no scaled time builds up,
  // however many frames pass.
  driver.StepFrames(120);
  EXPECT_EQ(log.back(), "frame");
}

TEST(Routine, NestedRoutineResumesParentWhenItEnds) {
  TestDriver driver;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  // One step finishes the inner routine and carries on into the outer one; the parent loses no
  // extra frame.
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routine, NestedRoutineThatEndsAtOnceLetsParentContinueSynchronously) {
  TestDriver driver;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  RoutineHandle h = host->StartRoutine(OuterOfInstant(log));
  // No step has run here: awaiting a routine that never suspends costs no frame.
  EXPECT_EQ(log, (std::vector<std::string>{"instant", "after-instant"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, DeactivationStopsRoutinesButDisablingTheHostDoesNot) {
  TestDriver driver;
  GameObject* g = GameObject::Create("h");
  auto* host = g->AddComponent<Host>();
  std::vector<std::string> log;
  RoutineHandle a = host->StartRoutine(Steps(log));
  // Routines hang on the object being active, not on the host being enabled, so this one runs on
  // until SetActive(false) stops it at once.
  host->SetEnabled(false);
  driver.Step();
  EXPECT_TRUE(a.IsRunning());
  g->SetActive(false);
  EXPECT_FALSE(a.IsRunning());
}

TEST(Routine, ExceptionEndsTheRoutineAndIsLogged) {
  TestDriver driver;
  // The sink is in place before the step that throws, so it sees the logged message.
  CaptureSink logs;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  RoutineHandle h = host->StartRoutine(Throws());
  driver.Step();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(h.Faulted());
  EXPECT_TRUE(logs.Contains("boom"));
}

TEST(Routine, LastYieldedValueIsReadable) {
  TestDriver driver;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  RoutineHandle h = host->StartRoutine(Yields());
  // The first value is readable before any step, as the routine ran up to its first co_yield. A
  // yield also waits a frame, so one step brings the second value.
  EXPECT_EQ(std::any_cast<int>(h.Current()), 7);
  driver.Step();
  EXPECT_EQ(std::any_cast<int>(h.Current()), 8);
}

TEST(Routine, WaitUntilPollsEachFrameAndAwaitingAHandleWaitsForIt) {
  TestDriver driver;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool flag = false;
  std::vector<std::string> log;
  // The flag is passed as a parameter, not captured: the lambda object is a temporary that dies
  // after this statement, while parameters live in the coroutine's own frame.
  RoutineHandle waiter = host->StartRoutine([](bool& f) -> Routine { co_await WaitUntil([&] { return f; }); }(flag));
  RoutineHandle follower = host->StartRoutine([](RoutineHandle w, std::vector<std::string>& l) -> Routine {
    co_await w;
    l.push_back("followed");
  }(waiter, log));
  driver.StepFrames(3);
  EXPECT_TRUE(waiter.IsRunning());
  flag = true;
  driver.StepFrames(2);
  EXPECT_FALSE(waiter.IsRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"followed"}));
}

TEST(Invoke, DelayedCallsByNameWithCancelAndZeroDelayOnALaterFrame) {
  TestDriver driver;
  GameObject* g = GameObject::Create("h");
  auto* host = g->AddComponent<Host>();
  int a = 0, b = 0, zero = 0;
  host->Invoke("a", 0.5f, [&] { ++a; });
  // Reusing a name adds a second call and doesn't replace the first, so both run and a reaches 2.
  host->Invoke("a", 0.5f, [&] { ++a; });
  host->Invoke("b", 0.5f, [&] { ++b; });
  host->Invoke("zero", 0.0f, [&] { ++zero; });
  EXPECT_EQ(zero, 0);
  host->CancelInvoke("b");
  g->SetActive(false);  // delayed calls survive deactivation
  // Two steps of 0.3 make 0.6, past the 0.5 delay.
  driver.StepFrames(2, 0.3f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(zero, 1);
  EXPECT_FALSE(host->IsInvoking());
  host->Invoke("late", 1.0f, [&] { ++a; });
  // Destroying the host drops its pending calls: the step below passes the 1.0 delay, yet a stays
  // at 2.
  Object::DestroyImmediate(host);
  driver.Step(2.0f);
  EXPECT_EQ(a, 2);
}
