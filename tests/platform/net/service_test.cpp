// The session service against raw peers that speak the protocol directly, hostile ones included.
#include "platform/net/service/session_service.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/net/service/session_name.h"
#include "platform/net/transport/sim_transport.h"
#include "platform/net/wire/codec.h"
#include "platform/net/wire/field_set.h"

namespace engine::net {
namespace {

// A state blob of one field.
const std::vector<uint8_t> kOneField = EncodeFields({{0, {7}}});

class RawPeer {
 public:
  RawPeer(SimNetwork& network) : endpoint_(network.CreateEndpoint()) { peer_ = endpoint_->Connect("service", 1); }
  void Send(const Message& m, Channel channel = Channel::Reliable) { SendBytes(Encode(m), channel); }
  void SendBytes(const std::vector<uint8_t>& bytes, Channel channel = Channel::Reliable) {
    endpoint_->Send(peer_, channel, bytes);
  }
  // Everything received since the last call.
  std::vector<Message> Receive() {
    std::vector<TransportEvent> events;
    endpoint_->Poll(events);
    std::vector<Message> out;
    for (auto& e : events) {
      if (e.kind == TransportEvent::Kind::Disconnected) closed_ = true;
      if (e.kind != TransportEvent::Kind::Received) continue;
      if (auto r = Decode(e.data); r.message) out.push_back(std::move(*r.message));
    }
    inbox_.insert(inbox_.end(), out.begin(), out.end());
    return out;
  }
  template <class T>
  std::vector<T> All() {
    Receive();
    std::vector<T> found;
    for (auto& m : inbox_)
      if (auto* t = std::get_if<T>(&m)) found.push_back(*t);
    return found;
  }
  bool closed() {
    Receive();
    return closed_;
  }

 private:
  std::unique_ptr<SimTransport> endpoint_;
  PeerId peer_;
  std::vector<Message> inbox_;
  bool closed_ = false;
};

class Service : public ::testing::Test {
 protected:
  FakeClock clock;
  SimNetwork network{clock, 7};
  std::unique_ptr<SimTransport> endpoint = network.CreateEndpoint("service:1");
  ServiceLimits limits = [] {
    ServiceLimits l;
    l.maxSessions = 3;
    l.maxMessagesPerSecond = 50;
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
  };
  for (const Case& c : cases) {
    CaptureSink log;
    RawPeer attacker(network);
    Run();
    c.attack(attacker);
    Run();
    EXPECT_TRUE(attacker.closed()) << c.what;
    EXPECT_TRUE(log.Contains("dropped peer")) << c.what;
    // The session next door is untouched: a call still goes through.
    a.Send(RemoteCallMsg{0, 0x80010000, 0, 0, CallTarget::All, kSourceAny, 1, {}});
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
      {"state of another's object", StateUpdateMsg{1, 5, {{objectOfA, kOneField}}}},
      {"despawn of another's object", DespawnMsg{1, objectOfA}},
      {"spawn in another's id range", SpawnOf(b, spawnerA, 2)},
      {"spawn as a scene object", SpawnMsg{1, kSceneObjectBit | 5, 1, 0, 0, {}, {}, {}}},
      {"state of a scene object by a non-master", StateUpdateMsg{1, 5, {{kSceneObjectBit | 3, kOneField}}}},
      {"call the authority alone may make", RemoteCallMsg{1, objectOfA, 0, 0, CallTarget::All, kSourceStateAuthority, 0, {}}},
      {"scene load by a non-master", SceneCommandMsg{1, true, 2}},
      {"session flags by a non-master", SetSessionFlagsMsg{false, false}},
  };
  for (const Case& c : cases) {
    const uint64_t refusedBefore = service.stats().writesRefused;
    const size_t seenBefore = a.All<StateUpdateMsg>().size() + a.All<DespawnMsg>().size() + a.All<SpawnMsg>().size() +
                              a.All<RemoteCallMsg>().size() + a.All<SceneCommandMsg>().size() +
                              a.All<SessionFlagsMsg>().size();
    b.Send(c.message);
    Run();
    EXPECT_EQ(service.stats().writesRefused, refusedBefore + 1) << c.what;
    const size_t seenAfter = a.All<StateUpdateMsg>().size() + a.All<DespawnMsg>().size() + a.All<SpawnMsg>().size() +
                             a.All<RemoteCallMsg>().size() + a.All<SceneCommandMsg>().size() +
                             a.All<SessionFlagsMsg>().size();
    EXPECT_EQ(seenAfter, seenBefore) << c.what;
    EXPECT_FALSE(b.closed()) << c.what;  // refused, not dropped: it may just be late news
  }
  // The same writes from the authority pass, stamped with its id.
  b.Send(SpawnOf(b, spawnerB, 1));
  a.Send(StateUpdateMsg{2 /* a lie */, 5, {{objectOfA, EncodeFields({{0, {8}}})}}});
  Run();
  std::vector<StateUpdateMsg> states = b.All<StateUpdateMsg>();
  std::erase_if(states, [](const StateUpdateMsg& m) { return m.objects.empty(); });  // acks only
  ASSERT_FALSE(states.empty());  // repeated until b acks, which this raw peer never does
  for (const StateUpdateMsg& m : states) EXPECT_EQ(m.sender, 1);
  EXPECT_EQ(a.All<SpawnMsg>().size(), 1u);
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
  Run();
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
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizeSessionName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine::net
