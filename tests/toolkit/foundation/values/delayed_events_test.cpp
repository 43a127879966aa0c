/*
 * Checks events and callbacks that fire after a delay in world time. OrvanEventDelay queues
 * firings of its own event, from Start or on request, and can limit itself to one request until it
 * is reset. OrvanEventManager is a host object, made on first use, that runs callbacks and
 * routines for other objects and takes its pending work with it when it goes. Time moves only when
 * the driver is stepped, so each test picks the frames on which something may fire.
 */
#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "toolkit/foundation/values/orvan_event_delay.h"
#include "toolkit/foundation/values/orvan_event_manager.h"

namespace orvan {
namespace {

class OrvanEventDelayTest : public ::testing::Test {
 protected:
  // The fields are set before any frame is stepped, so Start already sees them. Every component
  // made here adds to the same fired counter.
  OrvanEventDelay* Make(bool onStart, bool onlyOnce, float delay) {
    auto* delayed = engine::GameObject::Create("delay")->AddComponent<OrvanEventDelay>();
    delayed->invokeOnStart = onStart;
    delayed->invokeOnlyOnce = onlyOnce;
    delayed->eventDelay = delay;
    delayed->delayedEvent.Subscribe([this] { ++fired; });
    return delayed;
  }
  // Steps in tenths of a second.
  void Advance(float seconds) { driver.StepFrames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

  engine::TestDriver driver;
  int fired = 0;
};

TEST_F(OrvanEventDelayTest, StartRequestFiresAfterTheDelay) {
  Make(true, false, 1.0f);
  // Nine frames: 0.9 * 10 + 0.5 is truncated to 9. The two frames that follow bring the total to
  // 1.1 s, which leaves a margin past the 1 s delay.
  Advance(0.9f);
  EXPECT_EQ(fired, 0);
  Advance(0.2f);
  EXPECT_EQ(fired, 1);
  Advance(2.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(OrvanEventDelayTest, RepeatedRequestsEachFireUnlessOnlyOnce) {
  OrvanEventDelay* every = Make(false, false, 0.5f);
  every->InvokeDelayedEvent();
  every->InvokeDelayedEvent();
  Advance(1.0f);
  EXPECT_EQ(fired, 2);

  fired = 0;
  OrvanEventDelay* once = Make(false, true, 0.5f);
  once->InvokeDelayedEvent();
  once->InvokeDelayedEvent();
  Advance(1.0f);
  EXPECT_EQ(fired, 1);
  // The single firing is used up, so this request is ignored until the reset below clears the
  // record.
  once->InvokeDelayedEvent();
  Advance(1.0f);
  EXPECT_EQ(fired, 1);
  once->ResetDelayedEventSettings();
  once->InvokeDelayedEvent();
  Advance(1.0f);
  EXPECT_EQ(fired, 2);
}

TEST_F(OrvanEventDelayTest, CancelDropsPendingFiringsButKeepsTheOnceRecord) {
  OrvanEventDelay* once = Make(false, true, 1.0f);
  once->InvokeDelayedEvent();
  Advance(0.5f);
  // Cancelled halfway through the 1 s delay; the next 1.0 s passes the moment it would have fired.
  once->CancelInvokedDelayedEvent();
  Advance(1.0f);
  EXPECT_EQ(fired, 0);
  once->InvokeDelayedEvent();  // still counted as requested
  Advance(2.0f);
  EXPECT_EQ(fired, 0);
  once->ResetDelayedEventSettings();
  once->InvokeDelayedEvent();
  Advance(1.1f);
  EXPECT_EQ(fired, 1);
}

TEST_F(OrvanEventDelayTest, TimeScaleZeroHoldsTheFiringBack) {
  Make(true, false, 0.5f);
  // Start has to run before time is frozen, otherwise there would be no waiting firing to hold
  // back.
  driver.Step(0.1f);  // Start schedules
  driver.world().time().SetTimeScale(0.0f);
  Advance(3.0f);
  EXPECT_EQ(fired, 0);
  driver.world().time().SetTimeScale(1.0f);
  Advance(1.0f);
  EXPECT_EQ(fired, 1);
}

TEST(OrvanEventManagerTest, HostIsMadeOnFirstUseAndADuplicateRemovesItself) {
  engine::TestDriver driver;
  OrvanEventManager& host = OrvanEventManager::Instance();
  EXPECT_EQ(host.gameObject().name(), "Orvan Action Manager");
  EXPECT_EQ(&OrvanEventManager::Instance(), &host);

  // The Ref reads as false once its object is destroyed, so the duplicate can be checked after the
  // step without touching a dead pointer.
  engine::Ref<engine::GameObject> duplicate(engine::GameObject::Create("second"));
  duplicate->AddComponent<OrvanEventManager>();
  driver.Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(&OrvanEventManager::Instance(), &host);
}

TEST(OrvanEventManagerTest, DelayedCallbacksFireForInactiveTargetsButNotDestroyedOnes) {
  engine::TestDriver driver;
  engine::GameObject* inactive = engine::GameObject::Create("inactive");
  engine::GameObject* doomed = engine::GameObject::Create("doomed");
  int inactiveCalls = 0, doomedCalls = 0, emptyCalls = 0;
  OrvanEventManager::InvokeAfterDelay(inactive, 0.5f, [&] { ++inactiveCalls; });
  OrvanEventManager::InvokeAfterDelay(doomed, 0.5f, [&] { ++doomedCalls; });
  OrvanEventManager::InvokeAfterDelay(nullptr, 0.5f, [&] { ++emptyCalls; });
  // Both targets change after their callbacks are queued, so the state that counts is the one at
  // firing time.
  inactive->SetActive(false);
  engine::Object::Destroy(doomed);
  driver.StepFrames(3, 0.1f);
  EXPECT_EQ(inactiveCalls, 0);
  // Three frames make 0.3 s, short of the 0.5 s delay; three more make 0.6 s and pass it.
  driver.StepFrames(3, 0.1f);
  EXPECT_EQ(inactiveCalls, 1);
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(emptyCalls, 0);
}

TEST(OrvanEventManagerTest, EndOfFrameCallbackRunsLaterInTheSameFrame) {
  engine::TestDriver driver;
  engine::GameObject* target = engine::GameObject::Create("target");
  std::vector<std::string> order;
  driver.world().AddFrameHook(engine::FramePhase::Update, 0, [&] {
    // Records only on the first Update. The size check in the Render hook likewise lets "render"
    // in only directly after "update", so a callback that ran too early would change the order.
    if (order.empty()) {
      order.push_back("update");
      OrvanEventManager::InvokeAfterEndOfFrame(target, [&] { order.push_back("end of frame"); });
    }
  });
  driver.world().AddFrameHook(engine::FramePhase::Render, 0, [&] {
    if (order.size() == 1) order.push_back("render");
  });
  driver.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"update", "render", "end of frame"}));
}

TEST(OrvanEventManagerTest, SingleSceneLoadDropsTheHostAndItsPendingCallbacks) {
  engine::TestDriver driver;
  auto& scenes = driver.world().scenes();
  scenes.SetBuildList({{"A", [](engine::Scene&) {}}, {"B", [](engine::Scene&) {}}});
  scenes.LoadScene("A");
  engine::GameObject* target = engine::GameObject::Create("target");
  // The target survives the load of B, so a callback that stays silent was lost with the host and
  // not because its target died.
  scenes.DontDestroyOnLoad(*target);
  int calls = 0;
  OrvanEventManager::InvokeAfterDelay(target, 0.5f, [&] { ++calls; });
  engine::Ref<OrvanEventManager> first(&OrvanEventManager::Instance());
  scenes.LoadScene("B");
  // Ten frames are 1 s, twice the delay, so a surviving callback would have fired by now.
  driver.StepFrames(10, 0.1f);
  EXPECT_FALSE(first);
  EXPECT_EQ(calls, 0);
  // A new host on next use, which runs what is asked of it after the load.
  engine::Ref<OrvanEventManager> second(&OrvanEventManager::Instance());
  EXPECT_TRUE(second);
  OrvanEventManager::InvokeAfterDelay(target, 0.5f, [&] { ++calls; });
  driver.StepFrames(10, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST(OrvanEventManagerTest, InactiveRoutineRunsOnTheHost) {
  engine::TestDriver driver;
  int steps = 0;
  // A coroutine lambda keeps its captures in the closure and not in the coroutine frame, so the
  // closure has to outlive the routine.
  auto factory = [&steps]() -> engine::Routine {
    ++steps;
    co_await engine::NextFrame();
    ++steps;
  };
  engine::RoutineHandle running = OrvanEventManager::StartInactiveRoutine(factory);
  // The body runs up to its first co_await before StartInactiveRoutine returns; the next frame
  // runs the rest and ends it.
  EXPECT_EQ(steps, 1);
  driver.Step();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(running.IsRunning());
}

}  // namespace
}  // namespace orvan
