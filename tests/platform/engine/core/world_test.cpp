/*
 * Checks the services a world offers around its objects: time, frame hooks, per-world values,
 * events, futures, scenes, file roots and tag lookup. Most tests let a TestDriver own the world
 * and step it; those about several worlds build them directly and use World::Scope to choose the
 * current one. Work that is deferred, such as future continuations and asynchronous scene loads,
 * moves forward when a frame is stepped, so tests check the state before and after a step. Objects
 * that callbacks write to are declared ahead of the driver where teardown still reaches them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/test_driver.h"
#include "platform/engine/world_local.h"
#include "tests/platform/engine/core/recorder.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::Trace;

TEST(Time, ScaleClampsAndFixedStepsFollowScaledTime) {
  TestDriver driver;
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* counter = GameObject::Create("c")->AddComponent<Counter>();
  driver.Step();  // Start
  auto& time = driver.world().time();
  // Negative and NaN scales both end up as zero, so scaled time can't run backwards or turn into
  // NaN.
  time.SetTimeScale(-2.0f);
  EXPECT_EQ(time.timeScale(), 0.0f);
  time.SetTimeScale(std::nanf(""));
  EXPECT_EQ(time.timeScale(), 0.0f);
  time.SetTimeScale(1.0f);
  // The baseline is taken after the first step, so fixed steps run there don't count. From here 60
  // frames at full scale give 60 fixed steps, and 60 at half scale give 30 more, hence 90.
  const int before = counter->fixed;
  driver.StepFrames(60);
  EXPECT_EQ(counter->fixed - before, 60);
  time.SetTimeScale(0.5f);
  driver.StepFrames(60);
  EXPECT_EQ(counter->fixed - before, 90);
}

TEST(FrameHooks, RunInPhaseAndOrderAndMayRemoveThemselves) {
  TestDriver driver;
  std::vector<std::string> log;
  World& w = driver.world();
  // Registered out of order on purpose: the phase decides first, then the lower number within a
  // phase.
  w.AddFrameHook(FramePhase::Render, 5, [&] { log.push_back("render5"); });
  w.AddFrameHook(FramePhase::Input, 0, [&] { log.push_back("input"); });
  w.AddFrameHook(FramePhase::Render, 1, [&] { log.push_back("render1"); });
  FrameHookId once = 0;
  // The hook captures the id by reference, because the id is known only once AddFrameHook has
  // returned.
  once = w.AddFrameHook(FramePhase::EndOfFrame, 0, [&] {
    log.push_back("once");
    w.RemoveFrameHook(once);
  });
  driver.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "render1", "render5", "once", "input", "render1", "render5"}));
}

// Hooks changing the hooks of the phase that is running: a later hook removed by an earlier one
// does not run; one added joins from the next frame; a hook that removes itself and adds many
// more (the list reallocates) finishes its own call on intact captures.
TEST(FrameHooks, HooksAddedOrRemovedWhileTheirPhaseRunsWaitOrStop) {
  TestDriver driver;
  std::vector<std::string> log;
  World& w = driver.world();
  FrameHookId later = 0, self = 0;
  // Keeps the first hook from adding another copy in the second frame, where "added" is expected
  // once.
  bool added = false;
  w.AddFrameHook(FramePhase::Update, 0, [&] {
    log.push_back("first");
    // In the first frame this stops a hook that is still waiting its turn in the same phase. In
    // the second frame the id is already gone, and removing it again changes nothing.
    w.RemoveFrameHook(later);
    if (!added) w.AddFrameHook(FramePhase::Update, 1, [&] { log.push_back("added"); });
    added = true;
  });
  later = w.AddFrameHook(FramePhase::Update, 2, [&] { log.push_back("later"); });
  const std::string name = "self";
  // The name is captured by value so that it lives inside the hook itself. Reading it after the
  // removal and the hundred additions shows that the running callable is kept alive until it
  // returns.
  self = w.AddFrameHook(FramePhase::Update, 3, [&, name] {
    w.RemoveFrameHook(self);
    for (int i = 0; i < 100; ++i) w.AddFrameHook(FramePhase::Render, i, [] {});
    log.push_back(name);
  });
  driver.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "first", "added"}));
}

TEST(WorldLocal, EachWorldHasItsOwnValue) {
  // One static object serves both worlds: reads and writes go to the value of the current world,
  // which starts at 3. Writing 10 under the first world therefore leaves the second at 3.
  static WorldLocal<int> counter(3);
  auto a = std::make_unique<World>(std::make_shared<FakeClock>());
  auto b = std::make_unique<World>(std::make_shared<FakeClock>());
  {
    World::Scope s(*a);
    EXPECT_EQ(*counter, 3);
    counter = 10;
  }
  {
    World::Scope s(*b);
    EXPECT_EQ(*counter, 3);
  }
  World::Scope s(*a);
  EXPECT_EQ(*counter, 10);
}

TEST(Event, SubscriberRemovedDuringDispatchIsNotCalledAndDeadOwnersAreSkipped) {
  TestDriver driver;
  Event<int> e;
  std::vector<int> calls;
  SubscriptionId second = 0;
  e.Subscribe([&](int v) {
    calls.push_back(v);
    // Runs while the event is being dispatched and before the second subscriber's turn, so 100
    // never appears in the calls.
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&](int v) { calls.push_back(v * 100); });
  GameObject* owner = GameObject::Create("owner");
  // Tied to an owner that is destroyed before the first Invoke, so this handler adds no negative
  // values though nobody unsubscribed it.
  e.Subscribe(owner, [&](int v) { calls.push_back(-v); });
  Object::DestroyImmediate(owner);
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Future, ContinuationsAndAwaitResumeOnTheMainThreadPump) {
  TestDriver driver;
  Promise<int> promise;
  std::vector<std::string> log;
  promise.GetFuture().Then([&](const Future<int>& f) { log.push_back("then " + std::to_string(f.Value())); });
  // The future and the log are parameters because the coroutine outlives this temporary lambda;
  // captures would be gone by the time it resumes.
  auto chained = [](Future<int> f, std::vector<std::string>& l) -> Future<int> {
    int v = co_await f;
    l.push_back("awaited");
    co_return v * 2;
  }(promise.GetFuture(), log);
  // Joining guarantees the value is set before the check below, so an empty log means the
  // continuations are waiting for the pump and not that the thread was late.
  std::thread([promise] { promise.SetValue(21); }).join();
  EXPECT_TRUE(log.empty()) << "nothing runs off the main thread";
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"then 21", "awaited"}));
  EXPECT_EQ(chained.Value(), 42);
}

TEST(Future, FaultCarriesExceptionText) {
  TestDriver driver;
  auto failing = RunAsync([]() -> int { throw std::runtime_error("no service"); });
  // The work runs on a real thread: give it real time, stepping frames meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline turns work that never finishes into a failed assertion instead of a hung test.
  while (!failing.IsDone() && std::chrono::steady_clock::now() < deadline) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(failing.IsDone());
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_EQ(failing.Error(), "no service");
}

TEST(Future, TypedFailureKeepsKindAndCodeThroughAwaitAndRunAsync) {
  TestDriver driver;
  Promise<int> promise;
  // A coroutine that does not catch passes the typed failure on; one that catches reads it.
  auto relayed = [](Future<int> inner) -> Future<int> { co_return co_await inner; }(promise.GetFuture());
  TaskFailure caught;
  // The result goes out through a reference, so caught must outlive the coroutine, which is still
  // suspended when this statement ends.
  [](Future<int> inner, TaskFailure& out) -> FireAndForget {
    try {
      co_await inner;
    } catch (const TaskFailureError& e) {
      out = e.failure();
    }
  }(relayed, caught);
  promise.SetFailure({"http", 503, "service unavailable"});
  // The failure travels two hops, from the promise to relayed and from there to the catching
  // coroutine; the frames stepped here let both resume.
  driver.StepFrames(3);
  ASSERT_TRUE(relayed.IsFaulted());
  EXPECT_EQ(relayed.Failure().kind, "http");
  EXPECT_EQ(relayed.Failure().code, 503);
  EXPECT_EQ(relayed.Error(), "service unavailable");
  EXPECT_EQ(caught.kind, "http");
  EXPECT_EQ(caught.code, 503);
  EXPECT_THROW(relayed.Value(), std::runtime_error) << "old catch sites still match";

  auto thrown = RunAsync([]() -> int { throw TaskFailureError({"timeout", 0, "no answer"}); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // No frames are stepped in this wait: a future's done state is visible without the pump, which
  // is needed for continuations.
  while (!thrown.IsDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(thrown.IsFaulted());
  EXPECT_EQ(thrown.Failure().kind, "timeout");
  EXPECT_EQ(Future<int>::FromError("plain").Failure().kind, "") << "text-only failures have no kind";
}

namespace {
// Each builder runs again on every load of its scene and creates a fresh recorder, which belongs
// to the scene being loaded. The builders hold the trace by reference, so it must outlive the
// build list.
std::vector<SceneBuildEntry> TwoScenes(Trace& trace) {
  return {
      {"Persistent", [&trace](Scene&) { GameObject::Create("p")->AddComponent<Recorder>(&trace, "p"); }},
      {"Menu", [&trace](Scene&) { GameObject::Create("m")->AddComponent<Recorder>(&trace, "m"); }},
  };
}
}  // namespace

TEST(Scenes, SingleLoadKeepsPersistentObjectsAndAdditiveLoadAddsBeside) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  SceneManager& sm = driver.world().scenes();
  sm.SetBuildList(TwoScenes(trace));
  std::vector<std::string> loaded;
  sm.sceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  Scene* persistent = sm.LoadScene(0);
  GameObject* keeper = persistent->GetRootGameObjects().front();
  // Takes the object out of its scene's fate: the single load below drops the Persistent scene but
  // keeps this object, which isn't counted as a scene of its own.
  sm.DontDestroyOnLoad(*keeper);
  sm.LoadScene("Menu", LoadSceneMode::Additive);
  EXPECT_EQ(sm.sceneCount(), 2u);
  sm.LoadScene("Menu", LoadSceneMode::Single);
  EXPECT_EQ(sm.sceneCount(), 1u);
  EXPECT_TRUE(Ref<GameObject>(keeper));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Persistent", "Menu", "Menu"}));
  // The two are the kept p and the m of the latest load; the m of the earlier Menu went with its
  // scene.
  EXPECT_EQ(driver.world().FindObjectsByType<Recorder>().size(), 2u);
}

TEST(Scenes, AsyncLoadHeldAtPointNineUntilAllowedAndQueuesBehindIt) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  SceneManager& sm = driver.world().scenes();
  sm.SetBuildList(TwoScenes(trace));
  sm.LoadScene(0);
  auto held = sm.LoadSceneAsync("Menu", LoadSceneMode::Additive);
  // Setting this after the call is early enough, because loading makes no progress until a frame
  // is stepped.
  held->allowSceneActivation = false;
  // Loads finish in the order requested, so this one waits behind the held load even though
  // nothing holds it back itself. Once the first is allowed, a single step completes both.
  auto behind = sm.LoadSceneAsync("Persistent", LoadSceneMode::Additive);
  EXPECT_EQ(held->progress(), 0.0f);
  driver.StepFrames(3);
  EXPECT_FLOAT_EQ(held->progress(), 0.9f);
  EXPECT_FALSE(held->isDone());
  EXPECT_FALSE(behind->isDone());
  bool completed = false;
  held->completed.Subscribe([&](AsyncOperation&) { completed = true; });
  held->allowSceneActivation = true;
  driver.Step();
  EXPECT_TRUE(held->isDone());
  EXPECT_TRUE(completed);
  EXPECT_TRUE(behind->isDone());
  EXPECT_NE(sm.GetSceneByName("Menu"), nullptr);
}

TEST(Scenes, MovedRootUnloadsWithItsNewScene) {
  Trace trace;
  TestDriver driver;
  SceneManager& sm = driver.world().scenes();
  sm.SetBuildList(TwoScenes(trace));
  sm.LoadScene(0);
  Scene* menu = sm.LoadScene("Menu", LoadSceneMode::Additive);
  GameObject* mover = GameObject::Create("mover");
  GameObject* child = GameObject::Create("child", &mover->transform());
  // A child always shares its root's scene, so moving it alone is refused and reported as false.
  // Moving the root takes the child along.
  EXPECT_FALSE(sm.MoveGameObjectToScene(*child, *menu)) << "only roots move";
  ASSERT_TRUE(sm.MoveGameObjectToScene(*mover, *menu));
  EXPECT_EQ(child->scene(), menu);
  Ref<GameObject> ref(mover);
  // The mover was not created in this scene, so its reference empties only if the move really
  // changed which scene owns it.
  sm.UnloadSceneAsync(menu);
  driver.Step();
  EXPECT_FALSE(ref);
}

TEST(Scenes, AsyncUnloadDestroysObjectsAndRaisesUnloaded) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  SceneManager& sm = driver.world().scenes();
  sm.SetBuildList(TwoScenes(trace));
  sm.LoadScene(0);
  Scene* menu = sm.LoadScene("Menu", LoadSceneMode::Additive);
  std::string unloaded;
  sm.sceneUnloaded.Subscribe([&](Scene* s) { unloaded = s->name(); });
  // Gets the recorders' Start calls out of the way, so that the trace cleared next holds just the
  // unloading frame.
  driver.Step();
  trace.clear();
  Ref<Scene> menuRef(menu);
  // The unload is merely requested here. The next frame still updates both scenes in full, and the
  // Menu objects are torn down after LateUpdate.
  auto op = sm.UnloadSceneAsync(menu);
  ASSERT_NE(op, nullptr);
  driver.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(unloaded, "Menu");
  EXPECT_EQ(trace, (Trace{"p.Update", "m.Update", "p.LateUpdate", "m.LateUpdate", "m.OnDisable", "m.OnDestroy"}));
  EXPECT_FALSE(menuRef) << "an unloaded scene reads as destroyed";
  // The emptied reference leaves no scene to unload, so no operation is returned.
  EXPECT_EQ(sm.UnloadSceneAsync(menuRef.Get()), nullptr);
}

#include "platform/engine/data/files.h"

TEST(WorldServices, EachWorldSeesItsOwnFileRootWhileCurrent) {
  World a(std::make_shared<FakeClock>()), b(std::make_shared<FakeClock>());
  a.UseServices({std::make_shared<FileSystem>("/tmp/zorp-a"), nullptr, nullptr});
  b.UseServices({std::make_shared<FileSystem>("/tmp/zorp-b"), nullptr, nullptr});
  // Read with neither scope open, to check at the end that leaving the scopes restores the earlier
  // state.
  const auto outside = FileSystem::Default().persistentDataPath();
  {
    World::Scope s(a);
    EXPECT_EQ(FileSystem::Default().persistentDataPath(), "/tmp/zorp-a");
    {
      // Scopes nest: leaving this one makes the first world current again, not whatever was
      // current before both.
      World::Scope inner(b);
      EXPECT_EQ(FileSystem::Default().persistentDataPath(), "/tmp/zorp-b");
    }
    EXPECT_EQ(FileSystem::Default().persistentDataPath(), "/tmp/zorp-a");
  }
  EXPECT_EQ(FileSystem::Default().persistentDataPath(), outside);
}

TEST(Scenes, WorldTeardownDestroysObjectsWithoutSceneEvents) {
  Trace trace;
  int unloaded = 0;
  {
    // The driver lives in an inner block so that the world is torn down at the closing brace,
    // while the trace and the counter outside can still be checked.
    TestDriver driver;
    SceneManager& sm = driver.world().scenes();
    sm.SetBuildList(TwoScenes(trace));
    sm.LoadScene(0);
    sm.LoadScene("Menu", LoadSceneMode::Additive);
    sm.sceneUnloaded.Subscribe([&](Scene*) { ++unloaded; });
    trace.clear();
  }
  EXPECT_EQ(unloaded, 0);
  // The scene loaded last is torn down first, and its objects still get OnDisable and OnDestroy
  // although no unload event is raised.
  EXPECT_EQ(trace, (Trace{"m.OnDisable", "m.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

namespace engine {
namespace {

TEST(WorldQueries, FindGameObjectWithTagSkipsInactiveAndDestroyedObjects) {
  TestDriver driver;
  GameObject* parent = GameObject::Create("parent");
  GameObject* hidden = GameObject::Create("hidden", &parent->transform());
  hidden->SetTag("CanvasCamera");
  // The parent stays active, so the object is skipped for its own state. It also stays tagged
  // while shown is looked up, so the search must pass over it and go on.
  hidden->SetActive(false);
  GameObject* gone = GameObject::Create("gone");
  gone->SetTag("CanvasCamera");
  Object::DestroyImmediate(gone);
  EXPECT_EQ(driver.world().FindGameObjectWithTag("CanvasCamera"), nullptr);
  GameObject* shown = GameObject::Create("shown", &parent->transform());
  shown->SetTag("CanvasCamera");
  EXPECT_EQ(driver.world().FindGameObjectWithTag("CanvasCamera"), shown);
  EXPECT_EQ(driver.world().FindGameObjectWithTag("Other"), nullptr);
}

}  // namespace
}  // namespace engine
