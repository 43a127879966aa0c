// Whole sessions: matchmaking, replication, remote calls, timers, limits, migration, late joins
// and shutdown, over the simulated transport and again over ENet against a real zorp-server.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include "platform/net/client/session_client.h"
#include "platform/net/transport/enet_transport.h"
#include "tests/platform/net/net_harness.h"

namespace engine::net::testing {
namespace {

using Backend = Harness::Backend;

// No session name is set, so the service picks a session, and two clients that start with these
// arguments end up together. The playerCount of 2 is also the limit: it is why a third client is
// refused in AFullOrClosedSessionRefusesAThirdClient.
StartGameArgs QuickPlay() {
  StartGameArgs args;
  args.playerCount = 2;
  args.sceneIndex = kGameScene;
  args.properties = {{"quick_play", true}, {"custom_game", false}, {"private_access", false}};
  return args;
}

// Builds on QuickPlay, so the limit of two players and the scene carry over. The property list is
// replaced as a whole, and private_access is the opposite of visible.
StartGameArgs Named(std::string name, bool visible = true) {
  StartGameArgs args = QuickPlay();
  args.sessionName = std::move(name);
  args.isVisible = visible;
  args.properties = {{"quick_play", false}, {"custom_game", true}, {"private_access", !visible}};
  return args;
}

// Each TEST_P runs once per Backend value with its own Harness, so nothing carries over from one
// test or transport to the next.
class Session : public ::testing::TestWithParam<Backend> {
 protected:
  Harness h{GetParam()};

  // Two clients in one quick-play session; a spawns one Probe.
  void StartPair(Client*& a, Client*& b) {
    a = &h.AddClient();
    b = &h.AddClient();
    // The order of the two starts decides the roles: a opens the session as player 1 and master, b
    // joins as player 2. ASSERT_* needs a function that returns void, so the clients come back
    // through reference parameters.
    ASSERT_TRUE(h.Start(*a, QuickPlay()).ok);
    ASSERT_TRUE(h.Start(*b, QuickPlay()).ok);
  }
  // Returns null when the spawn is refused. The position (1, 2, 3) is checked again on the late
  // joiner's copy in ALateJoinerReceivesTheCurrentStateAndScenes, so change both together.
  Probe* SpawnProbe(Client& c) {
    return c.In([&]() -> Probe* {
      NetworkObject* o = c.Runner().Spawn(NetworkSettings::Current().templates.IdOfName(kProbeTemplate),
                                          Vector3{1, 2, 3}, Quaternion{});
      return o ? o->gameObject().GetComponent<Probe>() : nullptr;
    });
  }
  // An object has the same id on every peer, so the spawner's id finds the copy here. Returns null
  // if RunUntil reaches its time limit first, hence the ASSERT_NE after most calls.
  Probe* WaitForProxy(Client& c, NetworkId id) {
    Probe* found = nullptr;
    h.RunUntil([&] {
      for (Probe* p : c.Probes())
        if (p->Object().Id() == id) found = p;
      return found != nullptr;
    });
    return found;
  }
};

TEST_P(Session, TwoClientsMatchmakeIntoOneSessionWithIdsOneAndTwo) {
  Client *a, *b;
  StartPair(a, b);
  EXPECT_EQ(a->Runner().LocalPlayer().playerId, 1);
  EXPECT_EQ(b->Runner().LocalPlayer().playerId, 2);
  EXPECT_TRUE(a->Runner().IsMasterClient());
  EXPECT_FALSE(b->Runner().IsMasterClient());
  EXPECT_EQ(a->Runner().Session().name, b->Runner().Session().name);
  EXPECT_EQ(b->Runner().Session().playerCount, 2);
  EXPECT_EQ(b->Runner().Session().Property("quick_play"), true);
  h.RunFor(0.2);
  // a was alone at its own join, so it logs count 1 and then 2. b hears of both players when the
  // session already holds two, so both its lines say count 2.
  EXPECT_EQ((*a->log), (std::vector<std::string>{"joined 1 count 1", "joined 2 count 2"}));
  EXPECT_EQ((*b->log), (std::vector<std::string>{"joined 1 count 2", "joined 2 count 2"}));
  // The joiner's own player-joined comes after its copy of the scene's objects spawned.
  ASSERT_NE(b->SceneProbe(), nullptr);
  EXPECT_EQ(b->SceneProbe()->Object().StateAuthority().playerId, 1);
  EXPECT_EQ(a->SceneProbe()->Object().Id(), b->SceneProbe()->Object().Id());
}

TEST_P(Session, EveryPropertyTypeReplicatesWithChangeCallbacksOnBothPeers) {
  Client *a, *b;
  StartPair(a, b);
  Probe* mine = SpawnProbe(*a);
  ASSERT_NE(mine, nullptr);
  const NetworkId id = mine->Object().Id();
  Probe* theirs = WaitForProxy(*b, id);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->number.Get(), 5);  // spawn default
  EXPECT_TRUE(theirs->IsProxy());
  // Taken from b's copy of the scene object but written by a. This works because scene objects
  // carry equal ids on both peers, and b resolves it back to its own component further down.
  const NetworkBehaviourId link = b->SceneProbe()->Id();
  a->In([&] {
    mine->number = 42;
    mine->flag = true;
    mine->ratio = 0.25f;
    mine->mood = Mood::Angry;
    mine->place = Vector3{4, 5, 6};
    mine->label = NetworkString<128>(std::string(200, 'x'));  // cut to the capacity
    mine->owner = PlayerRef{2};
    mine->link = link;
    mine->target = NetworkObjectRef{id};
    mine->slots.SetAt(1, 9);
    mine->timer = TickTimer::CreateFromSeconds(a->Runner(), 2.0f);
    mine->pair = Pair{3, true};
  });
  // pair is written last, so its arrival is the signal to go on; the short run after it leaves
  // time for the rest and for any surplus change callbacks to show up.
  ASSERT_TRUE(h.RunUntil([&] { return b->In([&] { return theirs->pair.Get() == Pair{3, true}; }); }));
  h.RunFor(0.1);
  b->In([&] {
    EXPECT_EQ(theirs->number.Get(), 42);
    EXPECT_TRUE(theirs->flag.Get());
    EXPECT_FLOAT_EQ(theirs->ratio.Get(), 0.25f);
    EXPECT_EQ(theirs->mood.Get(), Mood::Angry);
    EXPECT_EQ(theirs->place.Get(), (Vector3{4, 5, 6}));
    EXPECT_EQ(theirs->label.Get().str(), std::string(128, 'x'));
    EXPECT_EQ(theirs->owner.Get().playerId, 2);
    EXPECT_EQ(theirs->link.Get(), link);
    EXPECT_EQ(theirs->target.Get().id, id);
    EXPECT_EQ(theirs->slots.GetAt(1), 9);
    EXPECT_EQ(theirs->timer.Get(), mine->timer.Get());
    EXPECT_EQ(b->Runner().FindBehaviour(theirs->link.Get()), b->SceneProbe());
  });
  // Exactly one callback for one write. For number this also shows that the spawn default of 5 was
  // not reported as a change, since only the write of 42 is counted.
  for (const char* property : {"number", "flag", "ratio", "mood", "place", "label", "owner", "link", "target",
                               "slots", "timer", "pair"}) {
    EXPECT_EQ(mine->changes[property], 1) << property << " on the writer";
    EXPECT_EQ(theirs->changes[property], 1) << property << " on the proxy";
  }
  // A write where this peer has no state authority is local, and the authority's value returns.
  b->In([&] { theirs->number = -1; });
  // Read before the harness runs again, while the local -1 is still in place. The next wait then
  // sees 42 return although a never writes it a second time.
  EXPECT_EQ(b->In([&] { return theirs->number.Get(); }), -1);
  ASSERT_TRUE(h.RunUntil([&] { return b->In([&] { return theirs->number.Get() == 42; }); }));
}

TEST_P(Session, RemoteCallsFollowTheirSourceAndTargetRules) {
  Client *a, *b;
  StartPair(a, b);
  Probe* mine = SpawnProbe(*a);
  Probe* theirs = WaitForProxy(*b, mine->Object().Id());
  ASSERT_NE(theirs, nullptr);
  // Has to exist before the refused calls below, because their log lines are what the test looks
  // for.
  CaptureSink log;

  // To all, from a proxy: runs at once on the caller and later on the authority.
  b->In([&] { theirs->ToAllFromAny(1); });
  EXPECT_EQ(theirs->calls, std::vector<std::string>{"all 1"});
  EXPECT_TRUE(theirs->infos.back().isInvokeLocal);
  // To the state authority, from a proxy: only sent.
  b->In([&] { theirs->ToAuthorityFromAny(2); });
  // Still one entry, the earlier "all 1": the call to the authority left no trace on the caller.
  EXPECT_EQ(theirs->calls.size(), 1u);
  // To the state authority, from the authority itself: runs here, is not sent.
  a->In([&] { mine->ToAuthorityFromAny(3); });
  // b's two calls are already sent but not yet here, because the harness has not run since. That
  // is why a's own call comes first in the final order.
  EXPECT_EQ(mine->calls, std::vector<std::string>{"authority 3"});
  // Every argument type.
  a->In([&] { mine->WithArguments(true, 1.5f, Vector3{0, 7, 0}, PlayerRef{2}, NetworkBehaviourId{mine->Object().Id(), 0},
                                  NetworkObjectRef{mine->Object().Id()}); });
  // A source the declaration does not list is refused on the caller.
  b->In([&] { theirs->FromAuthorityOnly(); });
  EXPECT_TRUE(log.Contains("not allowed from this peer"));
  // A forged call that claims to be the authority: the service stamps the real sender, and the
  // receiver drops it against the declared sources (a claim of roles b lacks ends at the service).
  b->In([&] {
    RemoteCallMsg forged;
    forged.sender = 1;
    forged.objectId = mine->Object().Id().raw;
    forged.callIndex = 2;  // FromAuthorityOnly
    // b really is a proxy of this object, so the claim gets past the service and the receiver's
    // own check has to refuse it. QueueCall also skips the caller-side check that stopped
    // FromAuthorityOnly above.
    forged.sources = kSourceProxies;
    b->Runner().QueueCall(forged);
  });
  h.RunFor(0.5);
  // The text the Probe records: true as 1, 1.5f as 1.500000, the y of (0, 7, 0) as 7.000000,
  // player 2, behaviour index 0 and the raw object id.
  const std::string args = "args 1 1.500000 7.000000 2 0 " + std::to_string(mine->Object().Id().raw);
  // a's own two calls ran at once, then b's arrived in the order they were sent. The forged call
  // adds no entry, so an extra element here would mean it was executed.
  EXPECT_EQ(mine->calls, (std::vector<std::string>{"authority 3", args, "all 1", "authority 2"}));
  ASSERT_EQ(mine->infos.size(), 4u);
  EXPECT_EQ(mine->infos[2].source.playerId, 2);
  EXPECT_FALSE(mine->infos[2].isInvokeLocal);
  EXPECT_EQ(mine->infos[3].source.playerId, 2);
  EXPECT_EQ(theirs->calls, (std::vector<std::string>{"all 1", args}));
  EXPECT_EQ(theirs->infos[1].source.playerId, 1);
  EXPECT_TRUE(log.Contains("source not allowed"));
}

TEST_P(Session, TickTimersAgreeOnBothPeers) {
  Client *a, *b;
  StartPair(a, b);
  Probe* match = a->SceneProbe();
  a->In([&] { match->timer = TickTimer::CreateFromSeconds(a->Runner(), 3.1f); });
  const int32_t target = a->In([&] { return match->timer.Get().targetTick; });
  // 3.1 s at 60 ticks per second is 186 ticks. The comparison is exact only because the harness
  // has not run since the timer was made, so the runner's tick has not moved.
  EXPECT_EQ(target, a->Runner().Tick() + 186);
  Probe* copy = b->SceneProbe();
  ASSERT_TRUE(h.RunUntil([&] { return b->In([&] { return copy->timer.Get().targetTick == target; }); }));
  h.RunFor(1.0);
  const float left = a->In([&] { return *match->timer.Get().RemainingTime(a->Runner()); });
  const float seen = b->In([&] { return *copy->timer.Get().RemainingTime(b->Runner()); });
  // A timer replicates as an absolute target tick, so the two remaining times differ by as much as
  // the peers' ticks do: at most 3 ticks, or 0.05 s, the same bound as on the next line.
  EXPECT_NEAR(left, seen, 3.0f / 60.0f);
  EXPECT_NEAR(a->Runner().Tick(), b->Runner().Tick(), 3);
  // Together with the earlier second this makes at least 3.5 s, past the 3.1 s of the timer on
  // both peers even with the few ticks between them.
  h.RunFor(2.5);
  EXPECT_TRUE(a->In([&] { return match->timer.Get().Expired(a->Runner()); }));
  EXPECT_TRUE(b->In([&] { return copy->timer.Get().Expired(b->Runner()); }));
}

TEST_P(Session, AFullOrClosedSessionRefusesAThirdClient) {
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  Client& c = h.AddClient();
  ASSERT_TRUE(h.Start(a, Named("room")).ok);
  ASSERT_TRUE(h.Start(b, Named("room")).ok);
  // Named allows two players and a and b hold both places, so the refusal comes from the count
  // alone.
  StartGameResult full = h.Start(c, Named("room"));
  EXPECT_FALSE(full.ok);
  EXPECT_EQ(full.reason, ShutdownReason::GameIsFull);
  EXPECT_EQ((*c.log), std::vector<std::string>{"shutdown GameIsFull"});
  EXPECT_FALSE(c.runner);  // the runner object is destroyed

  // The master closes a session: a named start is refused with GameClosed.
  Client& d = h.AddClient();
  ASSERT_TRUE(h.Start(d, Named("other")).ok);
  d.In([&] { d.Runner().SetSessionOpen(false); });
  h.RunFor(0.2);
  // The refused start destroyed c's runner, so c needs a new one before it can start again.
  h.NewRunner(c);
  // "other" has one of its two places free, so the reason can only be the closed flag and not a
  // full session.
  StartGameResult closed = h.Start(c, Named("other"));
  EXPECT_EQ(closed.reason, ShutdownReason::GameClosed);
}

TEST_P(Session, APrivateSessionIsUnlistedButJoinableByName) {
  Client& a = h.AddClient();
  Client& lobby = h.AddClient();
  ASSERT_TRUE(h.JoinLobby(lobby).ok);
  EXPECT_EQ(lobby.callbacks->listUpdates, 1);  // the list arrives at once, even when empty
  EXPECT_TRUE(lobby.callbacks->lastList.empty());
  ASSERT_TRUE(h.Start(a, Named("public room")).ok);
  ASSERT_TRUE(h.RunUntil([&] { return lobby.callbacks->lastList.size() == 1; }));
  EXPECT_EQ(lobby.callbacks->lastList[0].name, "public room");
  EXPECT_EQ(lobby.callbacks->lastList[0].playerCount, 1);
  EXPECT_EQ(lobby.callbacks->lastList[0].Property("custom_game"), true);

  Client& secret = h.AddClient();
  ASSERT_TRUE(h.Start(secret, Named("  secret\x01  ", false)).ok);
  // The surrounding spaces and the control character are stripped from the name, which is why the
  // plain "secret" finds this session below.
  EXPECT_EQ(secret.Runner().Session().name, "secret");
  // A fixed run instead of a wait: that a session stays out of the list can only be seen by giving
  // an update time to arrive.
  h.RunFor(0.5);
  ASSERT_EQ(lobby.callbacks->lastList.size(), 1u);
  EXPECT_EQ(lobby.callbacks->lastList[0].name, "public room");
  // Matchmaking never lands in it either.
  Client& b = h.AddClient();
  ASSERT_TRUE(h.Start(b, Named("secret")).ok);
  EXPECT_EQ(b.Runner().LocalPlayer().playerId, 2);
  // b asked for a visible session, but joining an existing one does not change it. Player id 2
  // above shows that b joined and did not open a second "secret".
  EXPECT_EQ(b.Runner().Session().isVisible, false);
}

TEST_P(Session, TheRemainingPlayerBecomesMasterWhenTheMasterLeaves) {
  Client *a, *b;
  StartPair(a, b);
  Probe* ofMaster = SpawnProbe(*a);
  Probe* ofOther = SpawnProbe(*b);
  const NetworkId masterObject = ofMaster->Object().Id();
  Probe* copy = WaitForProxy(*b, masterObject);
  ASSERT_NE(copy, nullptr);
  // Both copies must exist before a leaves, or the test would not show what happens to replicated
  // objects.
  ASSERT_NE(WaitForProxy(*a, ofOther->Object().Id()), nullptr);
  a->In([&] { a->Runner().Shutdown(); });
  ASSERT_TRUE(h.RunUntil([&] { return b->Runner().IsMasterClient(); }));
  h.RunFor(0.1);
  EXPECT_EQ((*b->log).back(), "left 1 master 2");
  EXPECT_EQ(b->Runner().Session().playerCount, 1);
  // copy is the pointer b held as a proxy: the object changes authority in place and is not
  // spawned anew. The scene object passes to b in the same way.
  EXPECT_TRUE(copy->HasStateAuthority());
  EXPECT_TRUE(b->SceneProbe()->HasStateAuthority());
  EXPECT_TRUE(ofOther->IsSpawned());
  // The new authority's writes count: a late joiner sees them.
  b->In([&] { copy->number = 77; });
  Client& late = h.AddClient();
  // The quick-play start lands in the same session because a's departure freed one of its two
  // places.
  ASSERT_TRUE(h.Start(late, QuickPlay()).ok);
  Probe* lateCopy = WaitForProxy(late, masterObject);
  ASSERT_NE(lateCopy, nullptr);
  EXPECT_EQ(late.In([&] { return lateCopy->number.Get(); }), 77);
  EXPECT_EQ(late.Runner().LocalPlayer().playerId, 1);  // the lowest free id
}

// The master of session `name` in a child process: it joins, writes one byte to `ready`, and
// then only keeps its connection alive until it is killed (or, bounded, gives up by itself).
[[noreturn]] void RunMasterUntilKilled(uint16_t port, const std::string& name, int ready) {
  SteadyClock clock;
  SessionClient client(EnetTransport::Client(), clock, "127.0.0.1", port);
  StartSessionMsg start;
  start.appVersion = "test";
  start.sessionName = name;
  start.sceneIndex = kGameScene;
  bool joined = false;
  // Any answer other than Ok leaves joined false, so no byte is written and the parent runs into
  // its own time limit.
  client.Start(start, [&](ShutdownReason r) { joined = r == ShutdownReason::Ok; });
  std::deque<Message> inbox;
  bool told = false;
  // At least 1 ms per round, so the child ends by itself after 30 seconds or a little more if the
  // parent never kills it.
  for (int i = 0; i < 30000 && client.phase() != SessionClient::Phase::Closed; ++i) {
    client.Poll(inbox);
    inbox.clear();
    if (joined && !told) told = write(ready, "j", 1) == 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Ends the child at once, without the exit handlers and static destructors it inherited from the
  // test process through fork.
  _exit(0);
}

// Not part of the parameterized suite: the master is a separate process, and the simulated
// transport connects only endpoints inside one process.
TEST(AbruptMasterLoss, AKilledMastersSessionGoesOnUnderTheNextPlayer) {
  Harness h{Harness::Backend::Enet};
  int ready[2];
  // Created before the fork so that both processes hold its ends.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t master = fork();
  if (master == 0) RunMasterUntilKilled(h.port(), "abrupt", ready[1]);
  ASSERT_GT(master, 0);
  pollfd wait{ready[0], POLLIN, 0};
  char byte = 0;
  // The byte arrives only after the child's start was answered with Ok, so the session exists and
  // b will be player 2 and not the master.
  const bool masterJoined = poll(&wait, 1, 15000) == 1 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  close(ready[1]);
  // Comes before the ASSERT, which returns from the test and would leave the child running.
  if (!masterJoined) kill(master, SIGKILL);
  ASSERT_TRUE(masterJoined);

  Client& b = h.AddClient();
  ASSERT_TRUE(h.Start(b, Named("abrupt")).ok);
  EXPECT_EQ(b.Runner().LocalPlayer().playerId, 2);
  EXPECT_FALSE(b.Runner().IsMasterClient());
  ASSERT_TRUE(h.RunUntil([&] { return b.SceneProbe() != nullptr; }));
  // No goodbye at all: the service learns of it only from the silence.
  kill(master, SIGKILL);
  waitpid(master, nullptr, 0);
  // The limit has to be longer than the time the service waits before it gives up on a silent
  // peer.
  ASSERT_TRUE(h.RunUntil([&] { return b.Runner().IsMasterClient(); }, 15.0));
  EXPECT_EQ((*b.log).back(), "left 1 master 2");
  EXPECT_TRUE(b.SceneProbe()->HasStateAuthority());
  b.In([&] { b.SceneProbe()->number = 42; });
  Client& late = h.AddClient();
  ASSERT_TRUE(h.Start(late, Named("abrupt")).ok);
  // The null check comes first because late may not have spawned its scene objects yet. 42 was
  // written by b after the takeover, so seeing it shows that b's state is now the session's.
  ASSERT_TRUE(h.RunUntil([&] { return late.SceneProbe() && late.In([&] { return late.SceneProbe()->number.Get(); }) == 42; }));
  EXPECT_EQ(late.Runner().LocalPlayer().playerId, 1);
}

// The counterpart to the master's departure: there the objects pass to the next master, here they
// vanish with the player who spawned them.
TEST_P(Session, ANonMastersObjectsAreDespawnedWhenItLeaves) {
  Client *a, *b;
  StartPair(a, b);
  Probe* ofOther = SpawnProbe(*b);
  const NetworkId id = ofOther->Object().Id();
  ASSERT_NE(WaitForProxy(*a, id), nullptr);
  b->In([&] { b->Runner().Shutdown(); });
  ASSERT_TRUE(h.RunUntil([&] { return a->Runner().FindObject(id) == nullptr; }));
  EXPECT_EQ((*a->log).back(), "left 2 master 1");
}

TEST_P(Session, APlayerThatStopsAnsweringLeavesAfterATimeout) {
  Client *a, *b;
  StartPair(a, b);
  Probe* ofOther = SpawnProbe(*b);
  const NetworkId id = ofOther->Object().Id();
  ASSERT_NE(WaitForProxy(*a, id), nullptr);
  // Unlike Shutdown, this tells nobody: b just goes quiet and its departure has to be inferred.
  h.Freeze(*b);
  h.RunFor(2.0);
  EXPECT_NE(a->Runner().FindObject(id), nullptr);  // a short silence is no departure
  ASSERT_TRUE(h.RunUntil([&] { return (*a->log).back() == "left 2 master 1"; }, 12.0));
  // Checked without running further: by the time the departure is logged, the player's objects are
  // already gone.
  EXPECT_EQ(a->Runner().FindObject(id), nullptr);
}

TEST_P(Session, ALateJoinerReceivesTheCurrentStateAndScenes) {
  Client& a = h.AddClient();
  ASSERT_TRUE(h.Start(a, Named("late")).ok);
  Probe* mine = SpawnProbe(a);
  a.In([&] {
    mine->label = NetworkString<128>("hello");
    a.SceneProbe()->number = 11;
  });
  // Spawned and despawned before b joins, so b must end up with one Probe and not two.
  Probe* gone = SpawnProbe(a);
  a.In([&] { a.Runner().Despawn(&gone->Object()); });
  h.RunFor(0.5);
  Client& b = h.AddClient();
  bool sceneReadyAtJoin = false;
  // Set before Start, because the callback fires while Start is still under way. It runs for each
  // player, so only b's own join is looked at.
  b.callbacks->onJoined = [&](NetworkRunner& runner, PlayerRef p) {
    if (p == runner.LocalPlayer()) sceneReadyAtJoin = b.SceneProbe() != nullptr && b.Probes().size() == 1;
  };
  ASSERT_TRUE(h.Start(b, Named("late")).ok);
  EXPECT_TRUE(sceneReadyAtJoin);
  ASSERT_EQ(b.Probes().size(), 1u);
  EXPECT_EQ(b.In([&] { return b.Probes()[0]->label.Get().str(); }), "hello");
  EXPECT_EQ(b.In([&] { return b.SceneProbe()->number.Get(); }), 11);
  EXPECT_EQ(b.Probes()[0]->transform().position(), (Vector3{1, 2, 3}));
}

TEST_P(Session, ShutdownEndsTheRunnerOnceAndLeavesScenesLoaded) {
  Client *a, *b;
  StartPair(a, b);
  Probe* mine = SpawnProbe(*a);
  // Shutdown asked for inside a remote-call body waits until the body returns.
  bool runningInsideBody = false;
  // ToAllFromAny runs its body on the caller at once, so this hook executes inside the remote
  // call.
  mine->onCall = [&] {
    a->Runner().Shutdown();
    a->Runner().Shutdown(ShutdownReason::Error);  // the first request stands
    runningInsideBody = a->Runner().IsRunning();
  };
  a->In([&] { mine->ToAllFromAny(5); });
  EXPECT_TRUE(runningInsideBody);
  // The delayed shutdown has already run by the time the call returns, yet the runner object can
  // still be queried. It is destroyed only as the harness goes on, as checked below.
  EXPECT_TRUE(a->Runner().IsShutdown());
  EXPECT_EQ(a->callbacks->shutdowns, 1);
  EXPECT_EQ((*a->log).back(), "shutdown Ok");
  EXPECT_EQ(mine->despawnedCount, 1);
  h.RunFor(0.1);
  EXPECT_FALSE(a->runner);
  EXPECT_NE(a->In([&] { return a->world->scenes().GetSceneByName("Game"); }), nullptr);
  CaptureSink log;
  Probe* scene = a->SceneProbe();
  EXPECT_EQ(scene, nullptr);  // no longer spawned
  a->In([&] {
    // The component outlives its runner because the scene stays loaded. Writing to it or calling
    // through it must end in a log line and not in a use of the destroyed runner.
    Probe* stale = a->world->FindFirstObjectByType<Probe>();
    stale->number = 3;
    stale->ToAllFromAny(1);
  });
  EXPECT_TRUE(log.Contains("after the runner shut down"));
  EXPECT_TRUE(h.RunUntil([&] { return b->Runner().IsMasterClient(); }));
}

TEST_P(Session, ShutdownInsideACallbackIsDeferredToASafePoint) {
  Client& a = h.AddClient();
  a.callbacks->onJoined = [&](NetworkRunner& runner, PlayerRef) { runner.Shutdown(ShutdownReason::Ok); };
  StartGameResult result = h.Start(a, QuickPlay());
  EXPECT_TRUE(result.ok);  // the start had completed; the shutdown follows at the safe point
  // Both entries are there as soon as Start returns, and in this order: the join is reported
  // before the shutdown it asked for.
  EXPECT_EQ((*a.log), (std::vector<std::string>{"joined 1 count 1", "shutdown Ok"}));
}

INSTANTIATE_TEST_SUITE_P(Transports, Session, ::testing::Values(Backend::Sim, Backend::Enet),
                         [](const auto& info) { return info.param == Backend::Sim ? "Simulated" : "Enet"; });

}  // namespace
}  // namespace engine::net::testing
