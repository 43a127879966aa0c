// The session service against raw peers that speak the protocol directly, hostile ones included.
#include "platform/net/service/session_service.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "platform/engine/base/log.h"
#include "platform/net/client/session_names.h"
#include "platform/net/transport/sim_transport.h"
#include "platform/net/wire/codec.h"
#include "platform/net/wire/field_set.h"
#include "tests/platform/net/raw_peer.h"

namespace engine::net {
namespace {

// A state blob of one field.
std::vector<uint8_t> OneField(uint8_t value) { return EncodeFields({{0, {value}}}); }
const std::vector<uint8_t> kOneField = OneField(7);

class Service : public ::testing::Test {
 protected:
  FakeClock clock;
  SimNetwork network{clock, 7};
  std::unique_ptr<SimTransport> endpoint = network.CreateEndpoint("service:1");
  ServiceLimits limits = [] {
    ServiceLimits l;
    l.maxSessions = 3;
    l.maxMessagesPerSecond = 50;
    l.maxBytesPerSecond = kMaxMessageBytes;
    l.maxObjectsPerPlayer = 16;
    return l;
  }();
  SessionService service{*endpoint, clock, limits};

  void Run(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 60.0);
      service.Step();
    }
  }
  StartSessionMsg Start(std::string name) {
    StartSessionMsg m;
    m.sessionName = std::move(name);
    m.appVersion = "1";
    m.sceneIndex = 1;  // scene objects 0x8001xxxx exist
    return m;
  }
  // Each peer starts `start` in turn, the first one creating the session as its master.
  void JoinInTurn(const StartSessionMsg& start, std::initializer_list<RawPeer*> peers) {
    Run();
    for (RawPeer* p : peers) {
      p->Send(start);
      Run();
    }
  }
  // The last state a peer heard for `object`: its spawn's, then each update's over it.
  static std::vector<uint8_t> LastHeardState(RawPeer& p, ObjectId object) {
    std::vector<uint8_t> state;
    for (const SpawnMsg& m : p.All<SpawnMsg>())
      if (m.objectId == object) state = m.state;
    for (const StateUpdateMsg& m : p.All<StateUpdateMsg>())
      for (const ObjectState& o : m.objects)
        if (o.objectId == object) state = o.state;
    return state;
  }
  // Two peers in session "s": player 1 (master) and player 2.
  void Pair(RawPeer& a, RawPeer& b) {
    Run();
    a.Send(Start("s"));
    Run();
    b.Send(Start("s"));
    Run();
    ASSERT_EQ(a.All<SessionJoinedMsg>().size(), 1u);
    ASSERT_EQ(b.All<SessionJoinedMsg>().size(), 1u);
  }
  SpawnMsg SpawnOf(const RawPeer& /*owner*/, uint16_t spawner, uint16_t n) {
    SpawnMsg s;
    s.objectId = (uint32_t(spawner) << 16) | n;
    s.templateId = 9;
    s.state = kOneField;
    return s;
  }
};

TEST_F(Service, MalformedOversizedAndFloodingPeersAreDroppedAlone) {
  RawPeer a(network), b(network);
  Pair(a, b);
  struct Case {
    const char* what;
    std::function<void(RawPeer&)> attack;
  };
  const std::vector<Case> cases = {
      {"garbage", [](RawPeer& p) { p.SendBytes({kProtocolVersion, 99, 3}); }},
      {"truncated", [](RawPeer& p) { p.SendBytes({kProtocolVersion, uint8_t(MessageType::Spawn), 1}); }},
      {"oversized", [](RawPeer& p) { p.SendBytes(std::vector<uint8_t>(kMaxMessageBytes + 10, 0)); }},
      {"service message", [](RawPeer& p) { p.Send(SessionListMsg{}); }},
      {"session message outside a session", [](RawPeer& p) { p.Send(SpawnMsg{}); }},
      {"flood", [](RawPeer& p) {
         for (int i = 0; i < 80; ++i) p.Send(PingMsg{uint32_t(i), 1.0}, Channel::Unreliable);
       }},
      {"byte flood: few messages, large ones", [this](RawPeer& p) {
         p.Send(Start(""));
         StateUpdateMsg big{0, 1, {}};
         for (uint32_t i = 0; i < 8; ++i) big.objects.push_back({kSceneObjectBit | (1u << 16) | i, std::vector<uint8_t>(1024)});
         for (int i = 0; i < 4; ++i) p.Send(big, Channel::Unreliable);
       }},
  };
  for (const Case& c : cases) {
    CaptureSink log;
    RawPeer attacker(network);
    Run();
    b.Clear();
    c.attack(attacker);
    Run();
    EXPECT_TRUE(attacker.closed()) << c.what;
    EXPECT_TRUE(log.Contains("dropped peer")) << c.what;
    // The session next door is untouched: a call still goes through.
    a.Send(RemoteCallMsg{0, 0x80010000, 0, 0, CallTarget::All, kSourceStateAuthority, 1, {}});
    Run();
    EXPECT_FALSE(b.All<RemoteCallMsg>().empty()) << c.what;
    EXPECT_FALSE(a.closed()) << c.what;
  }
  EXPECT_EQ(service.peerCount(), 2u);
}

TEST_F(Service, AnotherProtocolVersionIsToldSoAndLetGo) {
  RawPeer old(network);
  Run();
  std::vector<uint8_t> bytes = Encode(JoinLobbyMsg{"", "1"});
  bytes[0] = kProtocolVersion + 1;
  old.SendBytes(bytes);
  Run();
  auto refusals = old.All<RefusedMsg>();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].reason, ShutdownReason::IncompatibleVersion);
  EXPECT_TRUE(old.closed());
}

TEST_F(Service, WritesWithoutAuthorityAreRefusedAndNotRelayed) {
  RawPeer a(network), b(network);
  Pair(a, b);
  const uint16_t spawnerA = a.All<SessionJoinedMsg>()[0].spawnerIndex;
  const uint16_t spawnerB = b.All<SessionJoinedMsg>()[0].spawnerIndex;
  a.Send(SpawnOf(a, spawnerA, 1));
  Run();
  ASSERT_EQ(b.All<SpawnMsg>().size(), 1u);
  EXPECT_EQ(b.All<SpawnMsg>()[0].sender, 1);  // stamped
  const ObjectId objectOfA = SpawnOf(a, spawnerA, 1).objectId;

  struct Case {
    const char* what;
    Message message;
  };
  const std::vector<Case> cases = {
      {"state of another's object", StateUpdateMsg{1, 5, {{objectOfA, kOneField}}, 1}},
      {"despawn of another's object", DespawnMsg{1, objectOfA}},
      {"spawn in another's id range", SpawnOf(b, spawnerA, 2)},
      {"spawn as a scene object", SpawnMsg{1, kSceneObjectBit | 5, 1, 0, 0, {}, {}, {}}},
      {"state of a scene object by a non-master", StateUpdateMsg{1, 5, {{kSceneObjectBit | 3, kOneField}}, 2}},
      {"call the authority alone may make", RemoteCallMsg{1, objectOfA, 0, 0, CallTarget::All, kSourceStateAuthority, 0, {}}},
      {"a proxy's call claiming every source", RemoteCallMsg{1, objectOfA, 0, 0, CallTarget::All, kSourceAny, 0, {}}},
      {"a proxy's call claiming input authority", RemoteCallMsg{1, objectOfA, 0, 0, CallTarget::All, kSourceInputAuthority | kSourceProxies, 0, {}}},
      {"scene load by a non-master", SceneCommandMsg{1, true, 2}},
      {"session flags by a non-master", SetSessionFlagsMsg{false, false}},
  };
  for (const Case& c : cases) {
    const uint64_t refusedBefore = service.stats().writesRefused;
    a.Clear();
    b.Send(c.message);
    Run();
    EXPECT_EQ(service.stats().writesRefused, refusedBefore + 1) << c.what;
    const size_t seen = a.All<StateUpdateMsg>().size() + a.All<DespawnMsg>().size() + a.All<SpawnMsg>().size() +
                        a.All<RemoteCallMsg>().size() + a.All<SceneCommandMsg>().size() +
                        a.All<SessionFlagsMsg>().size();
    EXPECT_EQ(seen, 0u) << c.what;
    EXPECT_FALSE(b.closed()) << c.what;  // refused, not dropped: it may just be late news
  }
  // The same writes from the authority pass, stamped with its id.
  a.Clear();
  b.Clear();
  b.Send(SpawnOf(b, spawnerB, 1));
  a.Send(StateUpdateMsg{2 /* a lie */, 5, {{objectOfA, OneField(8)}}, 1});
  Run();
  std::vector<StateUpdateMsg> states = b.All<StateUpdateMsg>();
  std::erase_if(states, [](const StateUpdateMsg& m) { return m.objects.empty(); });  // acks only
  ASSERT_FALSE(states.empty());  // repeated until b acks, which this raw peer never does
  for (const StateUpdateMsg& m : states) EXPECT_EQ(m.sender, 1);
  EXPECT_EQ(a.All<SpawnMsg>().size(), 1u);
}

TEST_F(Service, RelayedMessagesReachEveryReceiverWholeWhateverCameBefore) {
  // Three players, so each relayed message goes to two receivers; large and small messages of
  // several types arrive in one step and pass through the same decoding and encoding buffers.
  RawPeer a(network), b(network), c(network);
  StartSessionMsg start = Start("three");
  start.maxPlayers = 3;
  JoinInTurn(start, {&a, &b, &c});
  const uint16_t spawner = a.All<SessionJoinedMsg>().at(0).spawnerIndex;
  const ObjectId first = (uint32_t(spawner) << 16) | 1, second = first + 1;
  const ObjectId sceneObject = kSceneObjectBit | (1u << 16) | 1;
  const std::vector<uint8_t> longArguments(400, 0xAB), shortArguments = {1, 2, 3};
  SpawnMsg large = SpawnOf(a, spawner, 1);
  large.state = EncodeFields({{0, std::vector<uint8_t>(300, 5)}, {3, {9}}});
  a.Send(RemoteCallMsg{0, sceneObject, 0, 1, CallTarget::All, kSourceStateAuthority, 4, longArguments});
  a.Send(large);
  a.Send(RemoteCallMsg{0, sceneObject, 0, 2, CallTarget::All, kSourceStateAuthority, 5, shortArguments});
  a.Send(SpawnOf(a, spawner, 2));
  // The first object's 300-byte field shrinks to one byte; its other field stays.
  a.Send(StateUpdateMsg{0, 6, {{first, EncodeFields({{0, {1}}})}, {second, OneField(4)}}, 1});
  Run();
  for (RawPeer* p : {&b, &c}) {
    EXPECT_EQ(p->undecodable(), 0);
    const auto calls = p->All<RemoteCallMsg>();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (RemoteCallMsg{1, sceneObject, 0, 1, CallTarget::All, kSourceStateAuthority, 4, longArguments}));
    EXPECT_EQ(calls[1], (RemoteCallMsg{1, sceneObject, 0, 2, CallTarget::All, kSourceStateAuthority, 5, shortArguments}));
    const auto spawns = p->All<SpawnMsg>();
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].state, large.state);
    EXPECT_EQ(spawns[1].state, kOneField);
    // Deltas since the spawns: only what changed, each object with its own bytes.
    std::map<ObjectId, FieldSet> latest;
    for (const StateUpdateMsg& m : p->All<StateUpdateMsg>()) {
      EXPECT_EQ(m.sender, 1);
      for (const ObjectState& o : m.objects) ASSERT_TRUE(DecodeFields(o.state, latest[o.objectId]));
    }
    EXPECT_EQ(latest[first], (FieldSet{{0, {1}}}));
    EXPECT_EQ(latest[second], (FieldSet{{0, {4}}}));
  }
}

TEST_F(Service, TheNewMasterWritesAfterAMasterThatLeftFarAhead) {
  RawPeer a(network), b(network);
  Pair(a, b);
  constexpr ObjectId kSceneObject = kSceneObjectBit | (1u << 16);
  a.Send(StateUpdateMsg{0, 0xFFFFFFFFu, {{kSceneObject, OneField(1)}}, 0xFFFF});
  Run();
  a.Send(LeaveSessionMsg{});
  Run();
  struct Case {
    uint16_t sequence;
    uint32_t tick;
    uint8_t state;
    bool kept;
  };
  // The first write re-bases the sequence; latest wins again from there.
  const std::vector<Case> cases = {{2, 10, 2, true}, {3, 11, 3, true}, {1, 9, 4, false}};
  for (const Case& c : cases) {
    b.Send(StateUpdateMsg{0, c.tick, {{kSceneObject, OneField(c.state)}}, c.sequence});
    Run();
  }
  RawPeer late(network);
  Run();
  late.Send(Start("s"));
  Run();
  const auto updates = late.All<StateUpdateMsg>();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].sender, 2);
  EXPECT_EQ(updates[0].tick, 11u);
  EXPECT_EQ(updates[0].objects.at(0).state, OneField(3));
}

// A peer's tick steps back when it follows the session clock; its next write is still the newest
// (its sequence says so) and reaches the others, now and on joining later.
TEST_F(Service, AWriteIsNewerByItsSequenceEvenWhenTheSendersTickSteppedBack) {
  RawPeer a(network), b(network), late(network);
  StartSessionMsg start = Start("three");
  start.maxPlayers = 3;
  JoinInTurn(start, {&a, &b});
  const uint16_t spawnerA = a.All<SessionJoinedMsg>().at(0).spawnerIndex;
  a.Send(SpawnOf(a, spawnerA, 1));
  const ObjectId object = SpawnOf(a, spawnerA, 1).objectId;
  a.Send(StateUpdateMsg{0, 100, {{object, OneField(1)}}, 1});
  a.Send(StateUpdateMsg{0, 90, {{object, OneField(2)}}, 2});
  Run();
  EXPECT_EQ(LastHeardState(b, object), OneField(2));
  JoinInTurn(start, {&late});
  EXPECT_EQ(LastHeardState(late, object), OneField(2));
}

TEST_F(Service, SpawnerIndicesAreReusedOnlyWhenTheirRangeIsDeadAndOldest) {
  RawPeer a(network), b(network), c(network);
  Run();
  StartSessionMsg room = Start("r");
  room.maxPlayers = 3;
  a.Send(room);
  Run();
  const uint16_t spawnerA = a.All<SessionJoinedMsg>().at(0).spawnerIndex;
  a.Send(SpawnOf(a, spawnerA, 1));
  b.Send(room);
  Run();
  const uint16_t spawnerB = b.All<SessionJoinedMsg>().at(0).spawnerIndex;
  a.Send(LeaveSessionMsg{});  // b is master now and holds a's object, in a's range
  Run();
  // Far more join/leave cycles than there are indices; b and c stay under the rate cap.
  constexpr int kCycles = 40000;
  constexpr int kFreeIndices = 0x7FFF - 2;
  std::map<uint16_t, int> lastJoin;
  for (int i = 0; i < kCycles; ++i) {
    c.Send(room);
    c.Send(LeaveSessionMsg{});
    b.Send(PingMsg{}, Channel::Unreliable);
    clock.Advance(0.05);
    service.Step();
    const auto joined = c.All<SessionJoinedMsg>();
    ASSERT_EQ(joined.size(), 1u) << "cycle " << i;
    const uint16_t index = joined[0].spawnerIndex;
    ASSERT_NE(index, spawnerA) << "cycle " << i;
    ASSERT_NE(index, spawnerB) << "cycle " << i;
    ASSERT_LE(index, 0x7FFF);
    if (auto it = lastJoin.find(index); it != lastJoin.end()) {
      ASSERT_GE(i - it->second, kFreeIndices) << "cycle " << i;
    }
    lastJoin[index] = i;
    c.Clear();
    b.Clear();
  }
  EXPECT_FALSE(c.closed());
}

TEST_F(Service, SceneObjectRecordsCountAgainstTheMastersCap) {
  RawPeer a(network), b(network);
  Pair(a, b);
  const uint16_t spawnerA = a.All<SessionJoinedMsg>()[0].spawnerIndex;
  a.Send(SpawnOf(a, spawnerA, 1));
  StateUpdateMsg many{0, 1, {}, 1};
  for (uint32_t i = 0; i < 20; ++i) many.objects.push_back({kSceneObjectBit | (1u << 16) | i, kOneField});
  const uint64_t refusedBefore = service.stats().writesRefused;
  a.Send(many);
  a.Send(SpawnOf(a, spawnerA, 2));  // over the cap now
  Run();
  const auto relayed = b.All<StateUpdateMsg>();
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].objects.size(), limits.maxObjectsPerPlayer - 1);
  EXPECT_EQ(b.All<SpawnMsg>().size(), 1u);
  EXPECT_EQ(service.stats().writesRefused, refusedBefore + 20 - (limits.maxObjectsPerPlayer - 1) + 1);
  // Unloading the scene frees its records: the master may spawn again.
  b.Clear();
  a.Send(SceneCommandMsg{0, false, 1});
  a.Send(SpawnOf(a, spawnerA, 3));
  Run();
  EXPECT_EQ(b.All<SpawnMsg>().size(), 1u);
}

TEST_F(Service, ANamedStartWhoseNameCleansToNothingIsRefused) {
  RawPeer host(network), blank(network), stray(network);
  Run();
  host.Send(Start(""));  // an unnamed session a blank name must not matchmake into
  Run();
  blank.Send(Start(" \t\x7F "));
  stray.Send(Start(std::string(70, '\x80')));
  Run();
  EXPECT_EQ(blank.All<RefusedMsg>().at(0).reason, ShutdownReason::InvalidArguments);
  EXPECT_TRUE(blank.All<SessionJoinedMsg>().empty());
  const auto joined = stray.All<SessionJoinedMsg>();
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].localPlayer, 1);  // a session of its own, named by replacement characters
  EXPECT_NE(joined[0].session.name, host.All<SessionJoinedMsg>().at(0).session.name);
}

// Cleaning turns each bad byte into the three bytes of U+FFFD, so a key the decoder took can
// clean to more than a key may hold; the service must still send only messages that decode.
TEST_F(Service, APropertyKeyThatGrowsWhenCleanedStillFitsTheWire) {
  RawPeer host(network), guest(network);
  Run();
  StartSessionMsg m = Start("keys");
  m.properties = {{std::string(kMaxPropertyKeyBytes, '\xFF'), true}, {"p" + std::string(31, '\xFF'), false}};
  host.Send(m);
  Run();
  guest.Send(JoinLobbyMsg{"", "1"});
  Run();
  for (RawPeer* p : {&host, &guest}) {
    EXPECT_EQ(p->undecodable(), 0);
    EXPECT_FALSE(p->closed());
  }
  const auto joined = host.All<SessionJoinedMsg>();
  ASSERT_EQ(joined.size(), 1u);
  const auto& keys = joined[0].session.properties;
  ASSERT_EQ(keys.size(), 2u);
  std::string tenReplacements;
  for (int i = 0; i < 10; ++i) tenReplacements += "\xEF\xBF\xBD";  // 32 bytes hold 10 of them
  EXPECT_EQ(keys[0].key, tenReplacements);
  EXPECT_EQ(keys[1].key, "p" + tenReplacements);
  ASSERT_FALSE(guest.All<SessionListMsg>().empty());
}

TEST_F(Service, ALobbyListIsCutToWhatOneMessageHolds) {
  ServiceLimits roomy = limits;
  roomy.maxSessions = 40;
  auto bigEndpoint = network.CreateEndpoint("service:2");
  SessionService big(*bigEndpoint, clock, roomy);
  auto step = [&] {
    clock.Advance(1.0 / 60.0);
    big.Step();
  };
  RawPeer member(network, 2);
  step();
  member.Send(JoinLobbyMsg{"", "1"});
  std::vector<std::unique_ptr<RawPeer>> hosts;
  for (int i = 0; i < 30; ++i) {
    StartSessionMsg m = Start(std::to_string(i) + std::string(62, 'n'));
    for (int p = 0; p < 16; ++p) m.properties.push_back({std::to_string(p) + std::string(30, 'k'), true});
    hosts.push_back(std::make_unique<RawPeer>(network, 2));
    step();
    hosts.back()->Send(m);
    step();
  }
  RawPeer fresh(network, 2);
  step();
  fresh.Send(JoinLobbyMsg{"", "1"});
  step();
  for (RawPeer* p : {&member, &fresh}) {
    EXPECT_EQ(p->undecodable(), 0);
    EXPECT_FALSE(p->closed());
    const auto lists = p->All<SessionListMsg>();
    ASSERT_FALSE(lists.empty());
    const auto& shown = lists.back().sessions;
    EXPECT_GE(shown.size(), 20u);
    EXPECT_LT(shown.size(), 30u);
    EXPECT_EQ(shown.at(0).name, "0" + std::string(62, 'n'));  // creation order
  }
}

TEST_F(Service, StartsMatchOrCreateByNameAndProperties) {
  RawPeer a(network), b(network), c(network), d(network);
  Run();
  StartSessionMsg custom = Start("");
  custom.properties = {{"custom_game", true}};
  a.Send(custom);
  Run();
  StartSessionMsg quick = Start("");
  quick.properties = {{"custom_game", false}};
  b.Send(quick);  // properties differ: a session of its own
  Run();
  c.Send(custom);  // matches a's
  Run();
  const auto joinedA = a.All<SessionJoinedMsg>().at(0), joinedB = b.All<SessionJoinedMsg>().at(0),
             joinedC = c.All<SessionJoinedMsg>().at(0);
  EXPECT_NE(joinedA.session.name, joinedB.session.name);
  EXPECT_EQ(joinedA.session.name, joinedC.session.name);
  EXPECT_EQ(joinedC.localPlayer, 2);
  EXPECT_EQ(joinedC.session.playerCount, 2);
  // Joining a named session that does not exist with joinOnly fails; the cap on sessions holds.
  StartSessionMsg missing = Start("nobody");
  missing.joinOnly = true;
  d.Send(missing);
  Run();
  EXPECT_EQ(d.All<RefusedMsg>().at(0).reason, ShutdownReason::GameNotFound);
  RawPeer e(network), f(network);
  Run();
  e.Send(Start("third"));
  f.Send(Start("fourth"));
  Run();
  EXPECT_EQ(f.All<RefusedMsg>().at(0).reason, ShutdownReason::Error);
  EXPECT_EQ(service.sessionCount(), 3u);
  // Bad arguments.
  StartSessionMsg bad = Start("x");
  bad.maxPlayers = 0;
  RawPeer g(network);
  Run();
  g.Send(bad);
  Run();
  EXPECT_EQ(g.All<RefusedMsg>().at(0).reason, ShutdownReason::InvalidArguments);
  JoinLobbyMsg badRegion{"mars", "1"};
  g.Send(badRegion);
  Run();
  EXPECT_EQ(g.All<RefusedMsg>().at(1).reason, ShutdownReason::InvalidArguments);
}

// Matchmaking goes by an index of joinable sessions: the game asks for exactly the properties
// its sessions are made with, so the oldest exact match wins; else the oldest that includes them.
TEST_F(Service, MatchmakingTakesTheOldestExactMatchElseTheOldestThatIncludesTheRequest) {
  RawPeer wide(network), narrow(network), exact(network), partial(network);
  Run();
  StartSessionMsg both = Start("");
  both.maxPlayers = 4;
  both.properties = {{"x", true}, {"y", true}};
  wide.Send(both);
  Run();
  StartSessionMsg onlyX = Start("");
  onlyX.properties = {{"x", true}, {"y", false}};
  narrow.Send(onlyX);
  Run();
  exact.Send(onlyX);
  Run();
  StartSessionMsg wantsY = Start("");
  wantsY.properties = {{"y", true}};
  partial.Send(wantsY);
  Run();
  const std::string wideName = wide.All<SessionJoinedMsg>().at(0).session.name;
  const std::string narrowName = narrow.All<SessionJoinedMsg>().at(0).session.name;
  EXPECT_NE(wideName, narrowName);
  EXPECT_EQ(exact.All<SessionJoinedMsg>().at(0).session.name, narrowName);
  EXPECT_EQ(partial.All<SessionJoinedMsg>().at(0).session.name, wideName);
  EXPECT_EQ(service.sessionCount(), 2u);
}

// However often a peer asks for the lobby list, it is sent one per second; a lobby member hears
// of changes a few times a second however often sessions change.
TEST_F(Service, LobbyListsAreSentAFewTimesASecondWhateverTheRequestsAndChanges) {
  RawPeer asker(network), host(network), churner(network);
  Run();
  host.Send(Start("room"));
  Run();
  for (int i = 0; i < 30; ++i) {  // half a second of requests
    asker.Send(JoinLobbyMsg{"", "1"});
    Run(1);
  }
  EXPECT_EQ(asker.All<SessionListMsg>().size(), 1u);
  Run(40);  // the window is over: the requests that came too soon get one answer
  EXPECT_EQ(asker.All<SessionListMsg>().size(), 2u);
  asker.Clear();
  for (int i = 0; i < 20; ++i) {  // a second of joining and leaving, every change a new list
    churner.Send(Start("room"));
    churner.Send(LeaveSessionMsg{});
    Run(3);
  }
  Run(30);
  const auto lists = asker.All<SessionListMsg>();
  EXPECT_FALSE(churner.closed());
  EXPECT_GE(lists.size(), 1u);
  EXPECT_LE(lists.size(), 6u);
  ASSERT_EQ(lists.back().sessions.size(), 1u);
  EXPECT_EQ(lists.back().sessions[0].playerCount, 1);
}

TEST_F(Service, LobbiesArePartitionedByRegionAndAppVersion) {
  RawPeer eu(network), us(network), euOld(network), host(network);
  Run();
  eu.Send(JoinLobbyMsg{"eu", "1"});
  us.Send(JoinLobbyMsg{"us", "1"});
  euOld.Send(JoinLobbyMsg{"eu", "0"});
  Run();
  StartSessionMsg m = Start("room");
  m.region = "eu";
  host.Send(m);
  Run();
  EXPECT_EQ(eu.All<SessionListMsg>().back().sessions.size(), 1u);
  EXPECT_TRUE(us.All<SessionListMsg>().back().sessions.empty());
  EXPECT_TRUE(euOld.All<SessionListMsg>().back().sessions.empty());
  host.Send(SetSessionFlagsMsg{false, false});  // the master hides it
  Run(20);  // lists are rebuilt a few times a second at most
  EXPECT_TRUE(eu.All<SessionListMsg>().back().sessions.empty());
}

TEST_F(Service, SilentPeersLeaveAfterTheTimeout) {
  RawPeer a(network), b(network);
  Pair(a, b);
  // a keeps talking (ten pings a second); b says nothing.
  for (int i = 0; i < 10 * 4; ++i) {
    Run(6);
    a.Send(PingMsg{}, Channel::Unreliable);
  }
  EXPECT_TRUE(a.All<PlayerLeftMsg>().empty());
  for (int i = 0; i < 10 * 2; ++i) {
    Run(6);
    a.Send(PingMsg{}, Channel::Unreliable);
  }
  auto left = a.All<PlayerLeftMsg>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].player, 2);
  EXPECT_EQ(left[0].masterPlayer, 1);
  EXPECT_EQ(left[0].playerCount, 1);
}

TEST(SessionName, IsTrimmedCappedAndFreeOfControlCharacters) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"  room  ", "room"},
      {"ro\x01om\n", "room"},
      {"\t\r ", ""},
      {std::string(70, 'a'), std::string(64, 'a')},
      // 63 ASCII bytes then a two-byte character: the cut never splits it.
      {std::string(63, 'a') + "\xC3\xA9" + "b", std::string(63, 'a')},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      // Every control character goes, C1 and DEL included; ill-formed UTF-8 becomes U+FFFD.
      {"a\x1b[31mb\x7F\xC2\x85\xC2\x9B" "c", "a[31mbc"},
      {"x\xFFy", "x\xEF\xBF\xBDy"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong '/'
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
      {" \t ", ""},
      {std::string(70, '\x80'), [] {
         std::string s;
         for (int i = 0; i < 21; ++i) s += "\xEF\xBF\xBD";  // 64 bytes hold 21 of them
         return s;
       }()},
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizeSessionName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine::net
