// Runner behaviour beyond the shared scenarios: lossy links, the object provider, scenes through
// the session, hooks, failure reasons and the embedded service.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <deque>

#include "platform/engine/test_driver.h"
#include "platform/net/client/embedded_service.h"
#include "platform/net/transport/enet_transport.h"
#include "tests/platform/net/net_harness.h"

namespace engine::net::testing {
namespace {

using Backend = Harness::Backend;

// Peers started with these default arguments meet in one session. The two-peer cases depend on
// that, since they look up one peer's objects on the other.
StartGameArgs Game(std::string name = "") {
  StartGameArgs args;
  args.sessionName = std::move(name);
  args.sceneIndex = kGameScene;
  return args;
}

// Spawns inside the client's own context through In and hands back the Probe on the new object, or
// null when Spawn yields none.
Probe* SpawnProbe(Client& c, Vector3 at = {}) {
  return c.In([&]() -> Probe* {
    NetworkObject* o = c.Runner().Spawn(NetworkTemplateTable::IdOfName(kProbeTemplate), at, Quaternion{});
    return o ? o->gameObject().GetComponent<Probe>() : nullptr;
  });
}

// Looks the object up by id among those this peer holds. Null means the peer does not have it, so
// callers let simulated time pass after a remote spawn and then assert.
Probe* Copy(Client& c, NetworkId id) {
  NetworkObject* o = c.Runner().FindObject(id);
  return o ? o->gameObject().GetComponent<Probe>() : nullptr;
}

TEST(LossyLink, ASessionUnderLossAndJitterStaysConsistent) {
  Harness h(Backend::Sim, 42, LinkConditions{0.03, 0.1, 0.05});
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  ASSERT_TRUE(h.Start(b, Game()).ok);
  // The match's pattern: four moving objects, two per peer.
  std::vector<Probe*> mine = {SpawnProbe(a), SpawnProbe(a), SpawnProbe(b), SpawnProbe(b)};
  for (Probe* p : mine) p->moveEveryTick = true;
  h.RunFor(0.5);
  Probe* target = mine[0];
  const NetworkId targetId = target->Object().Id();
  Probe* targetCopy = Copy(b, targetId);
  ASSERT_NE(targetCopy, nullptr);
  // A hundred rounds a thirtieth of a second apart send one call each way while all four objects
  // keep moving, so calls and state updates share the link for over three simulated seconds.
  for (int i = 0; i < 100; ++i) {
    a.In([&] { target->ToAllFromAny(i); });
    b.In([&] { targetCopy->ToAuthorityFromAny(i); });
    h.RunFor(1.0 / 30.0);
  }
  // The first wait lets outstanding calls arrive. Movement stops only then, and two more seconds
  // carry the last positions across; comparing objects still in motion would fail on the delay
  // alone.
  h.RunFor(4.0);
  for (Probe* p : mine) p->moveEveryTick = false;
  h.RunFor(2.0);

  // Whole lists are compared, "all 0" to "all 99" and "authority 0" to "authority 99", so a lost,
  // doubled or swapped call each breaks the match.
  std::vector<std::string> toAll, toAuthority;
  for (int i = 0; i < 100; ++i) {
    toAll.push_back("all " + std::to_string(i));
    toAuthority.push_back("authority " + std::to_string(i));
  }
  // Every call arrived once, in order.
  EXPECT_EQ(targetCopy->calls, toAll);
  std::vector<std::string> ownCalls, receivedCalls;
  // The target logs its own broadcasts as well as the calls coming from b. How the two interleave
  // depends on delays, so they are split by prefix and each order is checked alone.
  for (const std::string& call : target->calls) (call.rfind("all", 0) == 0 ? ownCalls : receivedCalls).push_back(call);
  EXPECT_EQ(ownCalls, toAll);
  EXPECT_EQ(receivedCalls, toAuthority);
  // Every object ended in the same state on both peers.
  for (Probe* p : mine) {
    // Picks the peer that did not spawn the probe: the two made by a are looked up on b, and the
    // other two on a.
    Client& other = p->HasStateAuthority() && &p->world() == a.world.get() ? b : a;
    Probe* copy = Copy(other, p->Object().Id());
    ASSERT_NE(copy, nullptr);
    const Vector3 here = p->place.Get();
    const Vector3 there = other.In([&] { return copy->place.Get(); });
    EXPECT_FLOAT_EQ(here.x, there.x);
    // Equal positions would also hold for objects that never moved, so the distance travelled is
    // checked too.
    EXPECT_GT(here.x, 10.0f);
  }
  EXPECT_EQ(a.Runner().ActivePlayers().size(), 2u);
  EXPECT_NEAR(a.Runner().Tick(), b.Runner().Tick(), 3);
  // Without a packet really lost the case would prove nothing about lossy links.
  EXPECT_GT(h.network()->packetsLost(), 0u);
}

// Parks released instances and hands them out again; answers Retry while told to.
class PoolProvider : public Component, public INetworkObjectProvider {
 public:
  // Each acquire uses one up before anything else is tried. With 3 set, three calls answer Retry
  // and the fourth delivers an object.
  int retriesLeft = 0;
  // Counts fresh instantiations only, so a test can tell a reused object from a new one.
  int made = 0;
  // Plain pointers that own nothing. Objects go in at the back and out at the front, so the one
  // parked longest is reused first.
  std::deque<GameObject*> parked;

  // Tries the retry budget, then the queue, then a new instance, and sets `instance` only on
  // Success. A parked object is handed out without comparing its template with the requested one,
  // so the pool expects a single template.
  AcquireResult AcquireTemplateInstance(NetworkRunner& runner, const AcquireContext& context,
                                        GameObject*& instance) override {
    if (retriesLeft > 0) {
      --retriesLeft;
      return AcquireResult::Retry;
    }
    if (!parked.empty()) {
      instance = parked.front();
      parked.pop_front();
      // ReleaseInstance switched the object off when parking it, so it has to be switched on again
      // before the runner gets it.
      instance->SetActive(true);
      return AcquireResult::Success;
    }
    const Template* t = NetworkSettings::Current().templates.Find(context.templateId);
    if (!t) return AcquireResult::Failed;
    instance = runner.world().Instantiate(*t);
    ++made;
    return AcquireResult::Success;
  }
  void ReleaseInstance(NetworkRunner&, const ReleaseContext& context) override {
    // An object on its way to destruction must not be parked, or the queue would later hand out a
    // dangling pointer.
    if (context.isBeingDestroyed) return;
    context.object->gameObject().SetActive(false);
    parked.push_back(&context.object->gameObject());
  }
};

TEST(ObjectProvider, PooledReuseReappliesSpawnDefaultsAndRetryKeepsOrder) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  // The provider is a component on the runner's own GameObject, added before the session starts.
  // Nothing else in the test registers it.
  PoolProvider* pool = a.In([&] { return a.runner->gameObject().AddComponent<PoolProvider>(); });
  PoolProvider* remotePool = b.In([&] { return b.runner->gameObject().AddComponent<PoolProvider>(); });
  ASSERT_TRUE(h.Start(a, Game()).ok);
  ASSERT_TRUE(h.Start(b, Game()).ok);

  Probe* first = SpawnProbe(a);
  // A value that must not survive the reuse: after the second spawn the same component has to read
  // 5 again, not 9.
  a.In([&] { first->number = 9; });
  a.In([&] { a.Runner().Despawn(&first->Object()); });
  Probe* again = SpawnProbe(a);
  EXPECT_EQ(again, first);  // the parked copy came back
  EXPECT_EQ(pool->made, 1);
  EXPECT_EQ(a.In([&] { return again->number.Get(); }), 5);
  EXPECT_EQ(again->spawnedCount, 2);

  // The proxy side asks for three frames of patience; a call behind the spawn waits with it.
  remotePool->retriesLeft = 3;
  a.In([&] {
    again->number = 21;
    again->ToAllFromAny(1);
  });
  h.RunFor(0.5);
  Probe* copy = Copy(b, again->Object().Id());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(b.In([&] { return copy->number.Get(); }), 21);
  // Exactly one entry: the call was neither dropped nor repeated while the spawn was being
  // retried.
  EXPECT_EQ(copy->calls, std::vector<std::string>{"all 1"});
}

TEST(SceneLoading, TheMastersScenesReachEveryPeerWithTheSameIds) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  ASSERT_TRUE(h.Start(b, Game()).ok);
  CaptureSink log;
  EXPECT_FALSE(b.In([&] { return b.Runner().LoadScene(kExtraScene); }));  // not the master
  EXPECT_TRUE(a.In([&] { return a.Runner().LoadScene(kExtraScene); }));
  ASSERT_TRUE(h.RunUntil([&] { return b.SceneProbe(kExtraScene) != nullptr; }));
  // The shared id is what links the two copies. The write of 8 on one peer, seen on the other,
  // shows that it does.
  EXPECT_EQ(a.SceneProbe(kExtraScene)->Object().Id(), b.SceneProbe(kExtraScene)->Object().Id());
  a.In([&] { a.SceneProbe(kExtraScene)->number = 8; });
  ASSERT_TRUE(h.RunUntil([&] { return b.In([&] { return b.SceneProbe(kExtraScene)->number.Get() == 8; }); }));
  // Unloading follows too.
  a.In([&] { a.Runner().UnloadScene(kExtraScene); });
  ASSERT_TRUE(h.RunUntil([&] { return b.In([&] { return b.world->scenes().GetSceneByName("Extra") == nullptr; }); }));
}

TEST(SceneLoading, SpawnsLiveInTheSessionsSceneAndOutliveOtherRunnerScenes) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  ASSERT_TRUE(h.Start(b, Game()).ok);
  // The match's road: an extra scene loaded through the runner, spawns meanwhile, then unloaded.
  a.In([&] { a.Runner().LoadScene(kExtraScene); });
  ASSERT_TRUE(h.RunUntil([&] { return b.SceneProbe(kExtraScene) != nullptr; }));
  const NetworkId fromA = SpawnProbe(a)->Object().Id();
  const NetworkId fromB = SpawnProbe(b)->Object().Id();
  // Both peers must hold both probes before the unload, so that no spawn is still on its way when
  // the extra scene goes.
  ASSERT_TRUE(h.RunUntil([&] { return a.Probes().size() == 2 && b.Probes().size() == 2; }));
  a.In([&] { a.Runner().UnloadScene(kExtraScene); });
  ASSERT_TRUE(h.RunUntil([&] { return b.In([&] { return b.world->scenes().GetSceneByName("Extra") == nullptr; }); }));
  // Leaves time for a wrongly removed probe to disappear before they are counted.
  h.RunFor(0.2);
  for (Client* c : {&a, &b}) {
    ASSERT_EQ(c->Probes().size(), 2u);
    Scene* game = c->world->scenes().GetSceneByBuildIndex(kGameScene);
    ASSERT_NE(game, nullptr);
    for (NetworkId id : {fromA, fromB}) {
      NetworkObject* o = c->Runner().FindObject(id);
      ASSERT_NE(o, nullptr);
      // A probe placed in whichever scene was loaded last would sit in the extra scene and be lost
      // with it.
      EXPECT_EQ(o->gameObject().scene(), game);
    }
  }
}

TEST(SceneLoading, ALateJoinerLoadsTheScenesLoadedSoFar) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  StartGameArgs three = Game("three");
  // Both peers start with this same object, so they share the session name, and three places leave
  // room for the late one.
  three.playerCount = 3;
  ASSERT_TRUE(h.Start(a, three).ok);
  a.In([&] { a.Runner().LoadScene(kExtraScene); });
  h.RunFor(0.2);
  a.In([&] { a.SceneProbe(kExtraScene)->number = 8; });
  h.RunFor(0.2);
  Client& late = h.AddClient();
  ASSERT_TRUE(h.Start(late, three).ok);
  // No simulated time is run between the finished start and these checks, so a start may complete
  // only once the earlier scenes are loaded and their state applied.
  ASSERT_NE(late.SceneProbe(kExtraScene), nullptr);
  EXPECT_EQ(late.In([&] { return late.SceneProbe(kExtraScene)->number.Get(); }), 8);
}

TEST(Hooks, TicksRunThenThePhysicsStepAndBehavioursHearOfPlayers) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  std::vector<std::string> order;
  // The comparison is printed as 1 or 0. At 60 ticks a second a step is about 0.0167, above 0.016,
  // which gives the "physics 1" expected below.
  a.In([&] { NetworkSettings::Current().physicsStep = [&](float dt) { order.push_back("physics " + std::to_string(dt > 0.016f)); }; });
  ASSERT_TRUE(h.Start(a, Game()).ok);
  Probe* match = a.SceneProbe();
  const int ticksBefore = match->ticks;
  const int32_t tickBefore = a.Runner().Tick();
  h.RunFor(1.0);
  EXPECT_NEAR(match->ticks - ticksBefore, 60, 2);
  // The count per second may vary by two, but a behaviour must tick exactly as often as the
  // runner's tick number advances.
  EXPECT_EQ(match->ticks - ticksBefore, a.Runner().Tick() - tickBefore);
  EXPECT_FALSE(order.empty());
  EXPECT_EQ(order.back(), "physics 1");
  EXPECT_GT(match->renders, 50);
  ASSERT_TRUE(h.Start(b, Game()).ok);
  b.In([&] { b.Runner().Shutdown(); });
  h.RunFor(0.3);
  // The first peer's probe also hears of its own player, so its list starts with "joined 1"
  // although nobody else was there yet.
  EXPECT_EQ(match->playerEvents, (std::vector<std::string>{"joined 1", "joined 2", "left 2"}));
}

// A tick's behaviours may spawn and despawn objects: a despawned one is not ticked again, a new
// one joins from the next tick, and the others keep ticking once a tick in spawn order.
TEST(Hooks, ObjectsSpawnedAndDespawnedDuringATickJoinAndLeaveCleanly) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  Probe* first = SpawnProbe(a);
  Probe* doomed = SpawnProbe(a);
  Probe* last = SpawnProbe(a);
  h.RunFor(0.2);
  std::vector<std::string> order;
  Probe* added = nullptr;
  doomed->onTick = [&] { order.push_back("doomed"); };
  last->onTick = [&] { order.push_back("last"); };
  first->onTick = [&] {
    order.push_back("first");
    // `added` doubles as the done flag, so only the first run of this hook despawns and spawns.
    // The doomed probe comes later in the same tick and must therefore never log.
    if (added) return;
    a.Runner().Despawn(&doomed->Object());
    added = SpawnProbe(a);
    added->onTick = [&] { order.push_back("added"); };
  };
  h.RunFor(0.1);
  ASSERT_NE(added, nullptr);
  // Two entries for the tick of the change and three for the next: fewer than five would leave the
  // new probe's first tick unchecked.
  ASSERT_GE(order.size(), 5u);
  std::vector<std::string> expected = {"first", "last"};  // the tick of the change
  while (expected.size() < order.size()) expected.insert(expected.end(), {"first", "last", "added"});
  // The expected list grows by three, through 2, 5 and 8, and may pass the recorded length; for
  // six entries it reaches 8 and is cut back.
  expected.resize(order.size());
  EXPECT_EQ(order, expected);
}

TEST(Properties, UseBeforeSpawnIsAProgrammingError) {
  TestDriver driver;
  GameObject* object = GameObject::Create("Loose");
  object->AddComponent<NetworkObject>();
  Probe* probe = object->AddComponent<Probe>();
  EXPECT_THROW((void)probe->number.Get(), std::logic_error);
  EXPECT_THROW(probe->number = 1, std::logic_error);
  EXPECT_THROW(probe->ToAllFromAny(1), std::logic_error);
  // Unlike the uses above, asking for the id is allowed before a spawn and answers with an invalid
  // one.
  EXPECT_FALSE(probe->Id().IsValid());
}

TEST(PlayerObjects, TheRegistryForgetsDespawnedObjects) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  Probe* p = SpawnProbe(a);
  a.In([&] { a.Runner().SetPlayerObject(a.Runner().LocalPlayer(), &p->Object()); });
  EXPECT_EQ(a.Runner().GetPlayerObject(PlayerRef{1}), &p->Object());
  EXPECT_EQ(a.Runner().GetPlayerObject(PlayerRef{2}), nullptr);
  a.In([&] { a.Runner().Despawn(&p->Object()); });
  // The despawn alone must clear the entry, otherwise the lookup would return a pointer to an
  // object that has left the session.
  EXPECT_EQ(a.Runner().GetPlayerObject(PlayerRef{1}), nullptr);
  EXPECT_EQ(a.Runner().FindBehaviour(NetworkBehaviourId{NetworkId{12345}, 0}), nullptr);  // stale id
}

TEST(Reasons, EveryReasonHasItsPrintableName) {
  // Written out by hand, so a reason added to the enum is checked only once it is listed here too.
  const std::vector<std::pair<ShutdownReason, std::string>> names = {
      {ShutdownReason::Ok, "Ok"},
      {ShutdownReason::Error, "Error"},
      {ShutdownReason::GameNotFound, "GameNotFound"},
      {ShutdownReason::GameIsFull, "GameIsFull"},
      {ShutdownReason::GameClosed, "GameClosed"},
      {ShutdownReason::ServerUnreachable, "ServerUnreachable"},
      {ShutdownReason::ConnectionTimeout, "ConnectionTimeout"},
      {ShutdownReason::Disconnected, "Disconnected"},
      {ShutdownReason::IncompatibleVersion, "IncompatibleVersion"},
      {ShutdownReason::InvalidArguments, "InvalidArguments"},
  };
  for (const auto& [reason, name] : names) EXPECT_EQ(ShutdownReasonName(reason), name);
}

TEST(Reasons, FailedStartsAnswerWithTheirReason) {
  Harness h(Backend::Sim);
  struct Case {
    const char* what;
    std::function<void(Client&, StartGameArgs&)> prepare;
    ShutdownReason reason;
  };
  const std::vector<Case> cases = {
      {"no service there", [](Client& c, StartGameArgs&) { c.In([] { NetworkSettings::Current().serviceHost = "nowhere"; }); },
       ShutdownReason::ServerUnreachable},
      {"no players", [](Client&, StartGameArgs& a) { a.playerCount = 0; }, ShutdownReason::InvalidArguments},
      {"unknown region", [](Client& c, StartGameArgs&) { c.In([] { NetworkSettings::Current().fixedRegion = "moon"; }); },
       ShutdownReason::InvalidArguments},
      {"a name far too long", [](Client&, StartGameArgs& a) { a.sessionName = std::string(500, 'n'); },
       ShutdownReason::InvalidArguments},
  };
  for (const Case& c : cases) {
    // A fresh client for each case keeps changed settings and logged lines from reaching the next
    // one.
    Client& client = h.AddClient();
    StartGameArgs args = Game();
    c.prepare(client, args);
    StartGameResult result = h.Start(client, args);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.reason, c.reason) << c.what;
    // The whole log is compared: a failed start reports its shutdown once and nothing before or
    // after it.
    EXPECT_EQ(*client.log, std::vector<std::string>{"shutdown " + std::string(ShutdownReasonName(c.reason))}) << c.what;
  }
}

TEST(Reasons, ALostServiceEndsTheRunnerWithConnectionTimeout) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  a.endpoint->SetBlackholed(true);
  // The emptiness test has to come first, because calling back() on an empty log is undefined.
  ASSERT_TRUE(h.RunUntil([&] { return !a.log->empty() && a.log->back() == "shutdown ConnectionTimeout"; }, 10.0));
}

TEST(HostileCalls, BadCallsAreDroppedWithAWarningAndTheSessionGoesOn) {
  Harness h(Backend::Sim);
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  ASSERT_TRUE(h.Start(a, Game()).ok);
  ASSERT_TRUE(h.Start(b, Game()).ok);
  CaptureSink log;
  const uint32_t match = a.SceneProbe()->Object().Id().raw;
  struct Case {
    const char* what;
    RemoteCallMsg call;
    const char* warning;
  };
  // Each call names a real object and spoils one thing: two stray argument bytes, call 40, or
  // behaviour 9.
  const std::vector<Case> cases = {
      {"arguments of the wrong size", {0, match, 0, 0, CallTarget::All, kSourceProxies, 0, {1, 2}}, "unreadable arguments"},
      {"no such call", {0, match, 0, 40, CallTarget::All, kSourceProxies, 0, {}}, "no such call"},
      {"no such behaviour", {0, match, 9, 0, CallTarget::All, kSourceProxies, 0, {}}, "no such call"},
  };
  for (const Case& c : cases) {
    // Two of the cases expect the same text, so a warning left from one would let the next pass
    // falsely.
    log.Clear();
    // Queues the raw message directly, which allows calls that the probe's own methods would not
    // produce.
    b.In([&] { b.Runner().QueueCall(c.call); });
    h.RunFor(0.2);
    EXPECT_TRUE(log.Contains(c.warning)) << c.what;
  }
  EXPECT_TRUE(a.SceneProbe()->calls.empty());
  EXPECT_TRUE(a.Runner().IsRunning());
  EXPECT_TRUE(b.Runner().IsRunning());
  log.Clear();
  // A scene object the session's scene does not have: the service cannot know, the peers can.
  const uint32_t missing = kSceneObjectBit | (uint32_t(kGameScene) << 16) | 5u;
  b.In([&] { b.Runner().QueueCall(RemoteCallMsg{0, missing, 0, 0, CallTarget::All, kSourceProxies, 0, {}}); });
  // A call may overtake the spawn of its object, so the peers hold it for a while. After four
  // seconds they must still be waiting, and after six they must have given up with a warning.
  h.RunFor(4.0);
  EXPECT_FALSE(log.Contains("it never spawned"));
  h.RunFor(2.0);
  EXPECT_TRUE(log.Contains("it never spawned"));
}

TEST(ZorpServer, StopsCleanlyOnSigtermAndRefusesBadArguments) {
  // Derived from the process id so that test processes running side by side rarely collide: id
  // 45123 gives 30000 + 5123 = 35123.
  const uint16_t port = static_cast<uint16_t>(30000 + getpid() % 20000);
  const int pid = StartServerProcess(port);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(StopServerProcess(pid), 0);
  const std::string bad = std::string(ZORP_SERVER_PATH) + " --port 0 >/dev/null 2>&1";
  // system() returns a wait status, not the exit code, hence WEXITSTATUS below.
  const int status = std::system(bad.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(EmbeddedService, TheGameHostsTheServiceWhenNobodyAnswers) {
  const uint16_t port = static_cast<uint16_t>(21000 + getpid() % 20000);
  // The returned pointer owns the running service and has to stay alive until the end of the test,
  // as the runner connects to it.
  auto hosted = EmbeddedService::StartIfAbsent("127.0.0.1", port);
  ASSERT_NE(hosted, nullptr);
  EXPECT_EQ(EmbeddedService::StartIfAbsent("127.0.0.1", port), nullptr);  // taken now
  EXPECT_EQ(EmbeddedService::StartIfAbsent("192.0.2.1", port), nullptr);  // not this machine
  // This case uses real sockets, so the world runs on the real clock and the loop below sleeps
  // between steps.
  World world(std::make_shared<SteadyClock>());
  World::Scope scope(world);
  world.scenes().SetBuildList({{"Boot", [](Scene&) {}}});
  NetworkSettings::Current().servicePort = port;
  auto* runner = GameObject::Create("Runner")->AddComponent<NetworkRunner>();
  StartGameArgs args;
  args.playerCount = 1;
  Future<StartGameResult> started = runner->StartGame(args);
  // The start makes progress only as the world steps. The bound of 2000 rounds of at least 2 ms
  // allows four seconds or more before the test gives up.
  for (int i = 0; i < 2000 && !started.IsDone(); ++i) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(started.IsDone());
  EXPECT_TRUE(started.Value().ok);
}

// Two copies of the game on one machine: the one that hosted the service closes; the other's next
// start hosts the service itself and succeeds.
TEST(EmbeddedService, TheNextStartHostsTheServiceAgainWhenItsHostClosed) {
  const uint16_t port = static_cast<uint16_t>(23000 + getpid() % 20000);
  auto firstCopy = EmbeddedService::StartIfAbsent("127.0.0.1", port);
  ASSERT_NE(firstCopy, nullptr);
  World world(std::make_shared<SteadyClock>());
  World::Scope scope(world);
  world.scenes().SetBuildList({{"Boot", [](Scene&) {}}});
  std::unique_ptr<EmbeddedService> secondCopy;
  NetworkSettings::Current().servicePort = port;
  // Runs ahead of a connection attempt and fills `secondCopy` only if this process had to host the
  // service itself. The pointer is captured by reference, so it outlives each start.
  NetworkSettings::Current().beforeConnect = [&] { EmbeddedService::EnsureHosted(secondCopy, "127.0.0.1", port); };
  auto start = [&] {
    // The Ref turns null if the runner's object is destroyed during the start, which the check
    // before DestroyImmediate relies on.
    Ref<GameObject> object(GameObject::Create("Runner"));
    StartGameArgs args;
    args.playerCount = 1;
    Future<StartGameResult> started = object->AddComponent<NetworkRunner>()->StartGame(args);
    for (int i = 0; i < 3000 && !started.IsDone(); ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The order matters: the value is read only from a future that is done and not faulted, so a
    // timeout or an error counts as a failed start.
    const bool ok = started.IsDone() && !started.IsFaulted() && started.Value().ok;
    if (object) Object::DestroyImmediate(object.Get());  // a failed start ends its runner itself
    return ok;
  };
  EXPECT_TRUE(start());
  EXPECT_EQ(secondCopy, nullptr) << "the first copy still serves";
  // Ends the first copy's service and frees the port, so the next start finds nobody there and
  // must host its own.
  firstCopy.reset();
  EXPECT_TRUE(start());
  EXPECT_NE(secondCopy, nullptr);
}

}  // namespace
}  // namespace engine::net::testing
