// What one client's attacks on what the service sends cost another player: a real zorp-server
// per attack, a victim in a session of its own pinging every 10 ms, and the attacker's traffic for
// a few seconds. Printed per attack: the victim's round trip (p50/p99/max), the server's peak
// resident memory, and how many attacking connections the service dropped.
//   rejoin: 4 connections leave and join a session of 256 objects of 1 KB as fast as they may,
//           never reading
//   lobby:  32 connections ask for a lobby list of about 11 KB forty times a second, never reading
//   churn:  one member joins and leaves a session 190 times a second while 32 lobby members listen
// Usage: attack_bench [--seconds 5]
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/wire/codec.h"
#include "platform/net/wire/field_set.h"
#include "tests/platform/net/bench/bench_support.h"
#include "tests/platform/net/server_process.h"

using namespace engine::net;
using namespace engine::net::bench;

namespace {

void Send(ENetPeer* peer, const Message& message, uint8_t channel = 0) { SendPacket(peer, channel, Encode(message)); }

StartSessionMsg StartOf(const std::string& name) {
  StartSessionMsg m;
  m.appVersion = "1";
  m.sessionName = name;
  m.maxPlayers = 16;
  return m;
}

// Services `host` for `seconds`, handing every decoded message to `onMessage`.
void Pump(ENetHost* host, double seconds, const std::function<void(ENetPeer*, const Message&)>& onMessage = {}) {
  const double end = Now() + seconds;
  do {
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) {
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      DecodeResult r = Decode(std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
      if (r.message && onMessage) onMessage(event.peer, *r.message);
      enet_packet_destroy(event.packet);
    }
    if (Now() < end) std::this_thread::sleep_for(std::chrono::microseconds(200));
  } while (Now() < end);
}

struct Victim {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  std::vector<double> roundTripsMs;
  double nextPing = 0;
  void Turn() {
    const double now = Now();
    if (now >= nextPing) {
      Send(peer, PingMsg{0, now}, 1);
      nextPing = now + 0.01;
    }
    Pump(host, 0, [&](ENetPeer*, const Message& m) {
      if (auto* pong = std::get_if<PongMsg>(&m)) roundTripsMs.push_back((Now() - pong->clientTime) * 1000.0);
    });
  }
};

// Brings up a victim in its own session.
bool Join(Victim& v, uint16_t port) {
  v.host = CreateHost(0, 1);
  v.peer = ConnectPeer(v.host, port);
  if (!v.peer) return false;
  Send(v.peer, StartOf("victim"));
  bool joined = false;
  const double until = Now() + 3;
  while (!joined && Now() < until)
    Pump(v.host, 0.01, [&](ENetPeer*, const Message& m) { joined = joined || std::holds_alternative<SessionJoinedMsg>(m); });
  return joined;
}

std::vector<ENetPeer*> ConnectMany(ENetHost* host, uint16_t port, size_t count) {
  std::vector<ENetPeer*> peers;
  for (size_t i = 0; i < count; ++i)
    if (ENetPeer* p = ConnectPeer(host, port)) peers.push_back(p);
  return peers;
}

size_t Dropped(int pid) {
  size_t n = 0;
  for (const auto& line : testing::ServerLog(pid)) n += line.find("dropped peer") != std::string::npos;
  return n;
}

// `setUp` prepares the scene (with the victim joined); `attack` runs once a millisecond or so.
void Run(const char* name, double seconds, const std::function<void(uint16_t)>& setUp, const std::function<void()>& attack) {
  const uint16_t port = testing::FreeUdpPort();
  const int pid = testing::StartServerProcess(port);
  if (pid == 0) {
    std::printf("  %-8s (server did not start)\n", name);
    return;
  }
  Victim victim;
  if (!Join(victim, port)) {
    std::printf("  %-8s (victim could not join)\n", name);
    testing::StopServerProcess(pid);
    return;
  }
  setUp(port);
  const double end = Now() + seconds;
  while (Now() < end) {
    attack();
    victim.Turn();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::printf("  %-8s %8.2f %8.2f %8.2f %10.1f %8zu\n", name, Percentile(victim.roundTripsMs, 0.5),
              Percentile(victim.roundTripsMs, 0.99),
              victim.roundTripsMs.empty() ? 0.0 : *std::max_element(victim.roundTripsMs.begin(), victim.roundTripsMs.end()),
              static_cast<double>(testing::ServerPeakMemoryKb(pid)) / 1024.0, Dropped(pid));
  testing::StopServerProcess(pid);
  enet_host_destroy(victim.host);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  double seconds = 5;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--seconds") seconds = std::stod(argv[i + 1]);
  std::printf("attacks on a real zorp-server (%.0f s each, load average %.1f on %u cores):\n", seconds, LoadAverage(),
              std::thread::hardware_concurrency());
  std::printf("  %-8s %8s %8s %8s %10s %8s\n", "attack", "p50 ms", "p99 ms", "max ms", "peak MiB", "dropped");

  ENetHost* owner = nullptr;
  ENetHost* attacker = nullptr;
  std::vector<ENetPeer*> peers;
  const auto tearDown = [&] {
    for (ENetHost** h : {&owner, &attacker})
      if (*h) enet_host_destroy(*h), *h = nullptr;
    peers.clear();
  };

  // A master with 256 objects of 1 KB; four connections rejoin it without reading.
  Run("rejoin", seconds, [&](uint16_t port) {
    owner = CreateHost(0, 1);
    ENetPeer* master = ConnectPeer(owner, port);
    if (!master) return;
    Send(master, StartOf("big"));
    uint16_t spawner = 0;
    const double until = Now() + 3;
    while (!spawner && Now() < until)
      Pump(owner, 0.01, [&](ENetPeer*, const Message& m) {
        if (auto* j = std::get_if<SessionJoinedMsg>(&m)) spawner = j->spawnerIndex;
      });
    for (uint32_t n = 1; n <= 256; ++n) {
      SpawnMsg spawn;
      spawn.objectId = (uint32_t(spawner) << 16) | n;
      spawn.state = EncodeFields({{0, std::vector<uint8_t>(1000, uint8_t(n))}});
      Send(master, spawn);
      if (n % 32 == 0) Pump(owner, 0.25);
    }
    attacker = CreateHost(0, 4);
    peers = ConnectMany(attacker, port, 4);
  }, [&] {
    for (ENetPeer* p : peers) {
      Send(p, StartOf("big"));
      Send(p, LeaveSessionMsg{});
    }
    if (attacker) enet_host_flush(attacker);
    if (owner) Pump(owner, 0);
  });
  tearDown();

  // Eighteen long-named sessions with long properties; 32 connections ask for the list.
  Run("lobby", seconds, [&](uint16_t port) {
    owner = CreateHost(0, 18);
    for (int i = 0; i < 18; ++i) {
      ENetPeer* p = ConnectPeer(owner, port);
      if (!p) continue;
      StartSessionMsg m = StartOf(std::to_string(i) + std::string(60, 'n'));
      for (int k = 0; k < 16; ++k) m.properties.push_back({std::to_string(k) + std::string(30, 'k'), true});
      Send(p, m);
    }
    Pump(owner, 0.3);
    attacker = CreateHost(0, 32);
    peers = ConnectMany(attacker, port, 32);
  }, [&, last = 0.0]() mutable {
    if (Now() - last < 0.025) return;
    last = Now();
    for (ENetPeer* p : peers) Send(p, JoinLobbyMsg{"", "1"});
    if (attacker) enet_host_flush(attacker);
    if (owner) Pump(owner, 0);
  });
  tearDown();

  // 32 lobby members (reading); one connection joins and leaves a session 190 times a second.
  ENetPeer* churner = nullptr;
  Run("churn", seconds, [&](uint16_t port) {
    owner = CreateHost(0, 33);
    ENetPeer* host = ConnectPeer(owner, port);
    if (host) Send(host, StartOf("room"));
    churner = ConnectPeer(owner, port);
    for (ENetPeer* p : ConnectMany(owner, port, 32)) Send(p, JoinLobbyMsg{"", "1"});
    Pump(owner, 0.2);
  }, [&, last = 0.0]() mutable {
    if (churner && Now() - last >= 1.0 / 190) {
      last = Now();
      Send(churner, StartOf("room"));
      Send(churner, LeaveSessionMsg{});
    }
    if (owner) Pump(owner, 0);
  });
  tearDown();
  return 0;
}
