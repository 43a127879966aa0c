// A real zorp-server under the attacks of one client on what the service sends: joiners that
// never read, rejoin cycles on a large session, lobby requests that are never read (with one
// thread, and with many sessions on four), lobby churn and lobby squatting; and the defaults that
// serve players behind one address and keep ENet from thinning out unreliable state. Each attack
// checks that the server's memory stays bounded, the other players are served and the attacker
// is dropped or throttled. Attackers use other loopback addresses than
// the players (127.0.0.2 and up). Waits are bounded; nothing here measures speed.
#include "tests/platform/net/server_fixture.h"

#include "platform/net/service/session_directory.h"
#include "platform/net/wire/field_set.h"

namespace engine::net::testing {
namespace {

constexpr long kServerMemoryCapKb = 64 * 1024;

std::vector<uint8_t> StateOfBytes(size_t bytes, uint8_t fill) {
  return EncodeFields({{0, std::vector<uint8_t>(bytes, fill)}});
}

StartSessionMsg StartOf(const std::string& name) {
  StartSessionMsg m;
  m.appVersion = "t";
  m.sessionName = name;
  m.maxPlayers = 16;
  return m;
}

class ServerAttack : public ServerProcess {
 protected:
  // Connects every peer of `host`, reading while the handshakes run.
  std::vector<ENetPeer*> ConnectAll(RawHost& host, int count) {
    std::vector<ENetPeer*> peers;
    for (int i = 0; i < count; ++i) peers.push_back(host.Connect(port));
    host.PumpUntil(5.0, [&] { return host.connected >= count; });
    EXPECT_EQ(host.connected, count);
    return peers;
  }
  // A master in session `name` holding `objects` objects of about 1 KB each, spawned slowly
  // enough to stay inside its own rate limits.
  ENetPeer* HostLargeSession(RawHost& host, const std::string& name, int objects) {
    ENetPeer* master = ConnectAll(host, 1).at(0);
    host.Send(master, StartOf(name));
    host.PumpUntil(5.0, [&] { return !host.All<SessionJoinedMsg>(master).empty(); });
    EXPECT_EQ(host.All<SessionJoinedMsg>(master).size(), 1u);
    if (host.All<SessionJoinedMsg>(master).empty()) return master;
    spawner = host.All<SessionJoinedMsg>(master)[0].spawnerIndex;
    for (int n = 1; n <= objects; ++n) {
      SpawnMsg spawn;
      spawn.objectId = (uint32_t(spawner) << 16) | uint32_t(n);
      spawn.state = StateOfBytes(1000, uint8_t(n));
      host.Send(master, spawn);
      if (n % 32 == 0) host.Pump(0.25);  // 128 KB a second: well inside 256 KiB
    }
    host.Pump(0.3);
    return master;
  }
  uint16_t spawner = 0;
};

TEST_F(ServerAttack, RejoiningALargeSessionWithoutReadingIsStoppedByTheJoinRate) {
  StartServer();
  RawHost players("127.0.0.1", 1);
  ASSERT_TRUE(players.ok());
  ENetPeer* master = HostLargeSession(players, "big", 256);
  RawHost attacker("127.0.0.2", 4);
  ASSERT_TRUE(attacker.ok());
  std::vector<ENetPeer*> cyclers = ConnectAll(attacker, 4);
  // Leave and join again as fast as the message limit allows, never reading what comes back:
  // each join queues the whole snapshot (about 260 KB).
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int tick = 0;
  while (std::chrono::steady_clock::now() < end) {
    for (ENetPeer* p : cyclers) {
      attacker.Send(p, StartOf("big"));
      attacker.Send(p, LeaveSessionMsg{});
    }
    attacker.Flush();
    if (++tick % 50 == 0) players.Send(master, PingMsg{uint32_t(tick), 0.0}, Channel::Unreliable);
    players.Pump(0.01);
  }
  EXPECT_LT(ServerPeakMemoryKb(pid), kServerMemoryCapKb) << "KiB";
  EXPECT_GE(LoggedTimes("join rate"), 4);
  // The master was told of the joins and of the drops, and is still served.
  EXPECT_FALSE(players.closed[master]);
  EXPECT_FALSE(players.All<PlayerLeftMsg>(master).empty());
  EXPECT_EQ(JoinLobby(), ShutdownReason::Ok);
}

TEST_F(ServerAttack, AJoinerThatNeverReadsIsDroppedAtItsOutputBudgetAndAReaderStays) {
  // The master renews objects fast: rates that a loaded machine's bunching cannot reach. Silence
  // is not what this checks, so its limit is far off.
  StartServer({"--max-queued-bytes", "196608", "--max-messages-per-second", "4000", "--max-bytes-per-second",
               "4000000", "--peer-timeout", "30"});
  RawHost players("127.0.0.1", 2);
  ASSERT_TRUE(players.ok());
  ENetPeer* master = HostLargeSession(players, "big", 128);  // a snapshot of about 130 KB
  ENetPeer* reader = players.Connect(port);
  players.PumpUntil(5.0, [&] { return players.connected >= 2; });
  players.Send(reader, StartOf("big"));
  players.Pump(0.2);
  RawHost deaf("127.0.0.2", 1);
  ASSERT_TRUE(deaf.ok());
  // The players keep acknowledging while the deaf host connects and joins, however slowly a
  // loaded machine lets it: an unserved player would time out instead of the attacker.
  auto deafWaits = [&](const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      deaf.Pump(0.002);
      players.Pump(0.002);
    }
    return done();
  };
  ENetPeer* joiner = deaf.Connect(port);
  ASSERT_TRUE(deafWaits([&] { return deaf.connected == 1; }));
  deaf.Send(joiner, StartOf("big"));
  // Read until joined (a host that never services resends nothing, so a start lost on a busy
  // loopback would never arrive), then never again: nothing more it is sent is acknowledged.
  deafWaits([&] { return !deaf.All<SessionJoinedMsg>(joiner).empty(); });
  ASSERT_EQ(deaf.All<SessionJoinedMsg>(joiner).size(), 1u);
  // The master keeps renewing its objects: every spawn goes reliably to both joiners. It sends a
  // few at a time and waits for them to be acknowledged: on a loaded machine, bursts of many
  // went unacknowledged until the master's own connection closed, which is not what this checks.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int batch = 0; std::chrono::steady_clock::now() < end && !Logged("output budget"); ++batch) {
    for (int k = 0; k < 8; ++k) {
      const ObjectId id = (uint32_t(spawner) << 16) | uint32_t((batch * 8 + k) % 128 + 1);
      players.Send(master, DespawnMsg{0, id});
      SpawnMsg spawn;
      spawn.objectId = id;
      spawn.state = StateOfBytes(1000, uint8_t(batch));
      players.Send(master, spawn);
    }
    players.Send(reader, PingMsg{uint32_t(batch), 0.0}, Channel::Unreliable);
    players.Pump(0.01);  // 1,600 messages a second at most: inside the master's message rate
    players.PumpUntil(5.0, [&] { return master->reliableDataInTransit == 0 && enet_list_empty(&master->outgoingCommands); });
  }
  EXPECT_TRUE(Logged("output budget"));
  EXPECT_LT(ServerPeakMemoryKb(pid), kServerMemoryCapKb) << "KiB";
  players.Pump(0.3);
  EXPECT_FALSE(players.closed[master]);
  EXPECT_FALSE(players.closed[reader]);
  ASSERT_EQ(players.All<SessionJoinedMsg>(reader).size(), 1u);
  EXPECT_EQ(players.All<PlayerLeftMsg>(reader).size(), 1u);  // the deaf joiner, and only it
}

TEST_F(ServerAttack, LobbyRequestsThatAreNeverReadGetOneListASecond) {
  StartServer();
  // Eighteen long-named sessions with sixteen long properties, from six addresses: a list of
  // about 11 KB.
  std::vector<std::unique_ptr<RawHost>> owners;
  for (int a = 0; a < 6; ++a) {
    owners.push_back(std::make_unique<RawHost>(("127.0.0." + std::to_string(10 + a)).c_str(), 3));
    ASSERT_TRUE(owners.back()->ok());
    std::vector<ENetPeer*> peers = ConnectAll(*owners.back(), 3);
    for (size_t i = 0; i < peers.size(); ++i) {
      StartSessionMsg m = StartOf(std::to_string(a) + "-" + std::to_string(i) + std::string(60, 'n'));
      for (int p = 0; p < 16; ++p) m.properties.push_back({std::to_string(p) + std::string(30, 'k'), true});
      owners.back()->Send(peers[i], m);
    }
    owners.back()->Pump(0.05);
  }
  RawHost attacker("127.0.0.2", 32);
  ASSERT_TRUE(attacker.ok());
  std::vector<ENetPeer*> readers = ConnectAll(attacker, 32);
  // Two seconds of lobby requests, twenty a second from each connection, never read.
  for (int round = 0; round < 40; ++round) {
    for (ENetPeer* p : readers) attacker.Send(p, JoinLobbyMsg{"", "t"});
    attacker.Flush();
    for (auto& o : owners) o->Pump(0.001);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_LT(ServerPeakMemoryKb(pid), kServerMemoryCapKb) << "KiB";
  SteadyClock clock;
  SessionClient victim(EnetTransport::Client(), clock, "127.0.0.1", port);
  std::optional<ShutdownReason> answer;
  size_t listed = 0;
  victim.onSessionList = [&](const SessionListMsg& list) { listed = list.sessions.size(); };
  victim.JoinLobby(JoinLobbyMsg{"", "t"}, [&](ShutdownReason r) { answer = r; });
  std::deque<Message> inbox;
  for (int i = 0; i < 2500 && !answer; ++i) {
    victim.Poll(inbox);
    Nap();
  }
  EXPECT_EQ(answer, ShutdownReason::Ok);
  EXPECT_EQ(listed, 18u);
  // Now the attacker reads: each connection was sent a list at most once a second.
  attacker.Pump(1.5);
  for (ENetPeer* p : readers) EXPECT_LE(attacker.All<SessionListMsg>(p).size(), 5u);
}

// With several threads and many sessions, lobby requests and matchmaking cost the same: a list
// is built once per change for every thread, a start looks one index up.
TEST_F(ServerAttack, ManySessionsOnFourThreadsAndUnreadLobbyRequestsLeaveOthersServed) {
  StartServer({"--threads", "4"});
  std::vector<uint16_t> ports;
  for (uint16_t t = 0; t < 4; ++t) ports.push_back(static_cast<uint16_t>(port + t));
  const SessionDirectory homes(ports);
  // 400 sessions, each master connected straight to its session's thread.
  RawHost owners("127.0.0.10", 400);
  ASSERT_TRUE(owners.ok());
  std::vector<ENetPeer*> masters;
  for (int i = 0; i < 400; ++i) masters.push_back(owners.Connect(ports[homes.HomeOf("s" + std::to_string(i))]));
  owners.PumpUntil(10.0, [&] { return owners.connected >= 400; });
  ASSERT_EQ(owners.connected, 400);
  // s0 first, so it is the oldest whichever thread it is on.
  owners.Send(masters[0], StartOf("s0"));
  owners.PumpUntil(3.0, [&] { return !owners.All<SessionJoinedMsg>(masters[0]).empty(); });
  for (int i = 1; i < 400; ++i) owners.Send(masters[i], StartOf("s" + std::to_string(i)));
  owners.PumpUntil(10.0, [&] {
    size_t joined = 0;
    for (ENetPeer* m : masters) joined += !owners.All<SessionJoinedMsg>(m).empty();
    return joined == masters.size();
  });
  RawHost attacker("127.0.0.2", 32);
  ASSERT_TRUE(attacker.ok());
  std::vector<ENetPeer*> readers = ConnectAll(attacker, 32);
  for (int round = 0; round < 40; ++round) {  // two seconds, twenty requests a second each, never read
    for (ENetPeer* p : readers) attacker.Send(p, JoinLobbyMsg{"", "t"});
    attacker.Flush();
    owners.Pump(0.05);
  }
  EXPECT_LT(ServerPeakMemoryKb(pid), kServerMemoryCapKb) << "KiB";
  // A player matchmakes into the oldest session, on whichever thread it is.
  RawHost player("127.0.0.1", 2);
  ASSERT_TRUE(player.ok());
  ENetPeer* first = ConnectAll(player, 1).at(0);
  player.Send(first, StartOf(""));
  player.PumpUntil(3.0, [&] {
    return !player.All<RedirectMsg>(first).empty() || !player.All<SessionJoinedMsg>(first).empty();
  });
  const auto redirects = player.All<RedirectMsg>(first);
  const auto joined = player.All<SessionJoinedMsg>(first);
  ASSERT_EQ(redirects.size() + joined.size(), 1u);
  EXPECT_EQ(redirects.empty() ? joined[0].session.name : redirects[0].sessionName, "s0");
  EXPECT_EQ(JoinLobby(), ShutdownReason::Ok);
  attacker.Pump(1.0);
  for (ENetPeer* p : readers) EXPECT_LE(attacker.All<SessionListMsg>(p).size(), 5u);
}

// One member joining and leaving as fast as it may does not make every lobby member get a list
// per change.
TEST_F(ServerAttack, LobbyChurnReachesListenersAFewTimesASecond) {
  StartServer();
  RawHost players("127.0.0.1", 3);
  ASSERT_TRUE(players.ok());
  std::vector<ENetPeer*> peers = ConnectAll(players, 3);
  ENetPeer *master = peers[0], *churner = peers[1], *listener = peers[2];
  players.Send(master, StartOf("room"));
  players.Send(listener, JoinLobbyMsg{"", "t"});
  players.Pump(0.3);
  players.inbox[listener].clear();
  // Two seconds of 150 joins and leaves a second (inside the churner's message limit).
  for (int i = 0; i < 300; ++i) {
    players.Send(churner, StartOf("room"));
    players.Send(churner, LeaveSessionMsg{});
    players.Pump(1.0 / 150);
  }
  players.Pump(0.5);
  EXPECT_FALSE(players.closed[churner]);
  const auto lists = players.All<SessionListMsg>(listener);
  EXPECT_GE(lists.size(), 1u);
  EXPECT_LE(lists.size(), 12u);  // four a second at most, against 600 changes
  ASSERT_FALSE(lists.empty());
  ASSERT_EQ(lists.back().sessions.size(), 1u);
  EXPECT_EQ(lists.back().sessions[0].playerCount, 1);
}

TEST_F(ServerAttack, SquattersFromOneAddressCannotFillTheLobbyList) {
  StartServer();
  RawHost squatter("127.0.0.2", 26);
  ASSERT_TRUE(squatter.ok());
  std::vector<ENetPeer*> peers = ConnectAll(squatter, 26);
  for (size_t i = 0; i < peers.size(); ++i) {
    StartSessionMsg m = StartOf("squat" + std::to_string(i) + std::string(58, 's'));
    m.open = i % 2 == 1;  // half of them closed, and all of them visible
    squatter.Send(peers[i], m);
  }
  squatter.Pump(0.3);
  RawHost players("127.0.0.1", 2);
  ASSERT_TRUE(players.ok());
  std::vector<ENetPeer*> mine = ConnectAll(players, 2);
  players.Send(mine[0], StartOf("open room"));
  StartSessionMsg full = StartOf("full room");
  full.maxPlayers = 1;
  players.Send(mine[1], full);
  players.Pump(0.2);
  RawHost reader("127.0.0.3", 1);
  ASSERT_TRUE(reader.ok());
  ENetPeer* lobby = ConnectAll(reader, 1).at(0);
  reader.Send(lobby, JoinLobbyMsg{"", "t"});
  reader.PumpUntil(3.0, [&] { return !reader.All<SessionListMsg>(lobby).empty(); });
  ASSERT_FALSE(reader.All<SessionListMsg>(lobby).empty());
  const auto sessions = reader.All<SessionListMsg>(lobby).back().sessions;
  size_t squats = 0;
  bool listedMine = false;
  for (const auto& s : sessions) {
    EXPECT_TRUE(s.open);
    EXPECT_LT(s.playerCount, s.maxPlayers);
    EXPECT_NE(s.name, "full room");
    squats += s.name.rfind("squat", 0) == 0;
    listedMine = listedMine || s.name == "open room";
  }
  EXPECT_TRUE(listedMine);
  EXPECT_LE(squats, kMaxListedPerAddress);
  EXPECT_GE(squats, 1u);
}

TEST_F(ServerAttack, ManyPlayersBehindOneAddressAreAllLetIn) {
  StartServer();
  RawHost school("127.0.0.2", 100);
  ASSERT_TRUE(school.ok());
  ConnectAll(school, 100);
}

TEST_F(ServerAttack, TheServiceAsksForEveryUnreliablePacketToBeSent) {
  StartServer();
  RawHost host("127.0.0.1", 1);
  ASSERT_TRUE(host.ok());
  ENetPeer* peer = ConnectAll(host, 1).at(0);
  // The service's throttle configuration reaches the client's end of the connection too.
  host.PumpUntil(2.0, [&] { return peer->packetThrottleDeceleration == 0; });
  EXPECT_EQ(peer->packetThrottleDeceleration, 0u);
  EXPECT_EQ(peer->packetThrottleAcceleration, 0u);
}

}  // namespace
}  // namespace engine::net::testing
