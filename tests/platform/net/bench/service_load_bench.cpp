// Load generator: raw ENet peers play a match's traffic against a real zorp-server process.
// Each session holds two peers; each peer spawns two objects, sends both objects' state and a
// ping twice a second. Two profiles:
//   game  (the default): what the game's runner sends. State 30 times a second as deltas (the
//         send time and, every fourth send, the rest), acking what the service sent, each peer
//         at its own moment within the send interval (clients are not in step).
//   harsh: every tick (60 a second) the whole state, never acked (so the service resends it in
//         full and reliably), every peer sending in the same instant.
//   idle:  players in their sessions that send only their pings (what idle peers cost).
// Printed per session count: sessions formed, the fraction of state updates delivered to the
// other peer, the delay from a tick's send to its delivery (p50/p99/p99.9/max), the server's CPU
// (cores, from /proc) and resident memory, and each player's bytes on the wire up and down
// (ENet's counters plus UDP/IP headers). The service sends each peer the latest state once per
// turn, so an update merged into a newer one within a turn counts as not delivered.
// A server with several service threads redirects starts; the generator connects each peer to
// its session's thread at once (and would follow a redirect like a client).
// Usage: service_load_bench [--sessions 250,500,1000] [--seconds 10] [--threads 4] [--server-threads 1]
//                           [--profile game|harsh|idle]
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/service/session_directory.h"
#include "platform/net/wire/codec.h"
#include "platform/net/wire/delta_link.h"
#include "platform/net/wire/field_set.h"
#include "tests/platform/net/bench/bench_support.h"
#include "tests/platform/net/server_process.h"

using namespace engine::net;
using namespace engine::net::bench;

namespace {

struct Profile {
  bool game = true;
  bool sendsState = true;
  // Generator ticks: every peer sends in the tick of its own slot.
  double tick = 1.0 / 240.0;
  uint64_t slots = 8;  // ticks per send interval
  size_t restBytes = 16;  // field 1 of each object
  uint64_t restEvery = 4;  // sends between changes of field 1
  static Profile Game() { return {}; }
  static Profile Harsh() { return {false, true, 1.0 / 60.0, 1, 62, 1}; }
  static Profile Idle() { return {true, false}; }
  const char* Name() const { return !sendsState ? "idle" : game ? "game" : "harsh"; }
  uint64_t TicksPerSecond() const { return static_cast<uint64_t>(1.0 / tick + 0.5); }
};

// Field 0 the send time (8 bytes), field 1 the rest, when it changed.
std::vector<uint8_t> StateOf(double sentAt, size_t restBytes, bool withRest, uint8_t fill) {
  std::vector<uint8_t> time(sizeof sentAt);
  std::memcpy(time.data(), &sentAt, sizeof sentAt);
  if (!withRest) return EncodeFields({{0, time}});
  return EncodeFields({{0, time}, {1, std::vector<uint8_t>(restBytes, fill)}});
}

// The measured window, set by the main thread once every session has formed and warmed up.
struct Window {
  std::atomic<double> start{1e300}, end{1e300};
  std::atomic<bool> done{false};
  std::atomic<size_t> joined{0};
  bool Holds(double t) const { return t >= start.load() && t < end.load(); }
};

struct Results {
  uint64_t sent = 0, delivered = 0;
  std::vector<double> delaysMs;
  std::vector<double> slipsMs;  // how late the generator itself started its ticks
  uint64_t bytesUp = 0, bytesDown = 0;  // during the window, headers included
};

struct LoadPeer {
  ENetPeer* peer = nullptr;
  size_t session = 0;
  uint16_t spawner = 0;
  bool ready = false;
  uint64_t slot = 0;   // its moment within the send interval
  uint32_t sends = 0;  // its state messages so far: their sequence
  DeltaLink link;      // what it acks of the service's state (game profile)
};

// One generator thread: its own ENet host carrying whole sessions (both peers).
void Generate(uint16_t port, size_t serverThreads, size_t firstSession, size_t sessions, const Profile& profile,
              Window& window, Results& out) {
  ENetHost* host = CreateHost(0, sessions * 2);
  std::vector<LoadPeer> peers(sessions * 2);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  // Each peer goes straight to its session's thread: thousands of peers arriving in the same
  // instant through the first port would measure that thread's slots, not the service.
  std::vector<uint16_t> ports;
  for (size_t t = 0; t < serverThreads; ++t) ports.push_back(static_cast<uint16_t>(port + t));
  const SessionDirectory directory(ports);
  for (size_t i = 0; i < peers.size(); ++i) {
    peers[i].session = firstSession + i / 2;
    ENetAddress home = address;
    home.port = ports[directory.HomeOf("load" + std::to_string(peers[i].session))];
    peers[i].peer = enet_host_connect(host, &home, 2, 0);
    peers[i].peer->data = &peers[i];
    peers[i].slot = (firstSession * 2 + i) * 5 % profile.slots;  // spread over the interval
  }
  std::vector<uint8_t> bytes;
  auto onReceive = [&](LoadPeer& p, const ENetPacket& packet) {
    DecodeResult r = Decode(std::span<const uint8_t>(packet.data, packet.dataLength));
    if (!r.message) return;
    if (auto* redirect = std::get_if<RedirectMsg>(&*r.message)) {
      enet_peer_disconnect_now(p.peer, 1);
      ENetAddress there = address;
      there.port = redirect->port;
      p.peer = enet_host_connect(host, &there, 2, 0);
      p.peer->data = &p;
    } else if (auto* joined = std::get_if<SessionJoinedMsg>(&*r.message)) {
      p.spawner = joined->spawnerIndex;
      for (uint16_t n = 1; n <= 2; ++n) {
        SpawnMsg spawn;
        spawn.objectId = (uint32_t(p.spawner) << 16) | n;
        spawn.state = StateOf(0, profile.restBytes, true, 0);
        bytes = Encode(spawn);
        SendPacket(p.peer, 0, bytes);
      }
      p.ready = true;
      ++window.joined;
    } else if (auto* update = std::get_if<StateUpdateMsg>(&*r.message)) {
      if (profile.game) p.link.Received(update->sequence, !update->objects.empty());
      FieldSet fields;
      if (update->objects.empty() || !DecodeFields(update->objects[0].state, fields)) return;
      if (fields.empty() || fields[0].slot != 0 || fields[0].bytes.size() != sizeof(double)) return;
      double sentAt;
      std::memcpy(&sentAt, fields[0].bytes.data(), sizeof sentAt);
      if (!window.Holds(sentAt)) return;
      ++out.delivered;
      out.delaysMs.push_back((Now() - sentAt) * 1000.0);
    }
  };
  const double start = Now();
  uint64_t tick = 0;
  bool counting = false;
  uint64_t sentBefore = 0, receivedBefore = 0, packetsSentBefore = 0, packetsReceivedBefore = 0;
  auto snapshot = [&](uint64_t& s, uint64_t& r, uint64_t& ps, uint64_t& pr) {
    s = host->totalSentData, r = host->totalReceivedData, ps = host->totalSentPackets, pr = host->totalReceivedPackets;
  };
  while (!window.done.load()) {
    const double due = start + static_cast<double>(tick) * profile.tick;
    ENetEvent event;
    for (double now = Now(); now < due; now = Now()) {
      const int got = enet_host_service(host, &event, static_cast<uint32_t>((due - now) * 1000.0));
      if (got <= 0) continue;
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        StartSessionMsg m;
        m.appVersion = "1";
        m.sessionName = "load" + std::to_string(static_cast<LoadPeer*>(event.peer->data)->session);
        bytes = Encode(m);
        SendPacket(event.peer, 0, bytes);
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        onReceive(*static_cast<LoadPeer*>(event.peer->data), *event.packet);
        enet_packet_destroy(event.packet);
      }
    }
    const double now = Now();
    if (!counting && window.Holds(now)) {
      counting = true;
      snapshot(sentBefore, receivedBefore, packetsSentBefore, packetsReceivedBefore);
    } else if (counting && now >= window.end.load()) {
      counting = false;
      uint64_t s, r, ps, pr;
      snapshot(s, r, ps, pr);
      out.bytesUp = (s - sentBefore) + (ps - packetsSentBefore) * kUdpIpHeaderBytes;
      out.bytesDown = (r - receivedBefore) + (pr - packetsReceivedBefore) * kUdpIpHeaderBytes;
    }
    if (window.Holds(now)) out.slipsMs.push_back((now - due) * 1000.0);
    const uint64_t pingEvery = profile.TicksPerSecond() / 2;
    for (LoadPeer& p : peers) {
      if (!p.ready) continue;
      if (profile.sendsState && tick % profile.slots == p.slot) {
        // Numbered: the service applies only the newest state message of each sender.
        ++p.sends;
        StateUpdateMsg update{0, static_cast<uint32_t>(tick), {}, static_cast<uint16_t>(p.sends)};
        if (profile.game) {
          update.ack = p.link.Ack();
          update.ackBits = p.link.AckBits();
        }
        const bool withRest = p.sends % profile.restEvery == 0;
        for (uint16_t n = 1; n <= 2; ++n)
          update.objects.push_back(
              {(uint32_t(p.spawner) << 16) | n, StateOf(now, profile.restBytes, withRest, uint8_t(p.sends))});
        bytes = Encode(update);
        SendPacket(p.peer, 1, bytes);
        if (window.Holds(now)) ++out.sent;
      }
      if (tick % pingEvery == p.slot % pingEvery) {
        bytes = Encode(PingMsg{static_cast<uint32_t>(tick), now});
        SendPacket(p.peer, 1, bytes);
      }
    }
    enet_host_flush(host);
    ++tick;
  }
  for (LoadPeer& p : peers) enet_peer_disconnect_now(p.peer, 1);
  enet_host_flush(host);
  enet_host_destroy(host);
}

void Run(size_t sessions, double seconds, size_t threads, size_t serverThreads, const Profile& profile) {
  const uint16_t port = testing::FreeUdpPort();
  const std::string n = std::to_string(std::min<size_t>(4095, sessions * 2 + 16));
  const int pid = testing::StartServerProcess(port, {"--threads", std::to_string(serverThreads), "--max-sessions",
                                                     std::to_string(sessions + 8), "--max-peers", n,
                                                     "--max-peers-per-address", "4095"});
  if (pid == 0) {
    std::printf("  %8zu  (server did not start)\n", sessions);
    return;
  }
  threads = std::max<size_t>(1, std::min(threads, sessions));
  Window window;
  std::vector<Results> results(threads);
  std::vector<std::thread> workers;
  for (size_t t = 0, first = 0; t < threads; ++t) {
    const size_t share = sessions / threads + (t < sessions % threads ? 1 : 0);
    workers.emplace_back(Generate, port, serverThreads, first, share, std::cref(profile), std::ref(window), std::ref(results[t]));
    first += share;
  }
  const double formDeadline = Now() + 15.0;
  while (window.joined.load() < sessions * 2 && Now() < formDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // warm-up
  const double cpuBefore = ProcessCpuSeconds(pid);
  const double start = Now();
  window.start = start;
  window.end = start + seconds;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = (ProcessCpuSeconds(pid) - cpuBefore) / (Now() - start);
  const long rss = ProcessRssKb(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the window's last updates land
  window.done = true;
  for (auto& w : workers) w.join();
  testing::StopServerProcess(pid);

  Results all;
  for (auto& r : results) {
    all.sent += r.sent;
    all.delivered += r.delivered;
    all.bytesUp += r.bytesUp;
    all.bytesDown += r.bytesDown;
    all.delaysMs.insert(all.delaysMs.end(), r.delaysMs.begin(), r.delaysMs.end());
    all.slipsMs.insert(all.slipsMs.end(), r.slipsMs.begin(), r.slipsMs.end());
  }
  const double players = static_cast<double>(window.joined.load());
  std::printf("  %8zu %7zu %9.2f%% %6.2f %6.2f %7.2f %7.1f %6.2f %7.0f %8.0f %8.0f %6.2f\n", sessions,
              window.joined.load() / 2, all.sent ? 100.0 * static_cast<double>(all.delivered) / static_cast<double>(all.sent) : 0.0,
              Percentile(all.delaysMs, 0.5), Percentile(all.delaysMs, 0.99), Percentile(all.delaysMs, 0.999),
              all.delaysMs.empty() ? 0.0 : *std::max_element(all.delaysMs.begin(), all.delaysMs.end()), cpu,
              static_cast<double>(rss) / 1024.0, players ? static_cast<double>(all.bytesUp) / players / seconds : 0.0,
              players ? static_cast<double>(all.bytesDown) / players / seconds : 0.0, Percentile(all.slipsMs, 0.99));
}

std::vector<size_t> ParseList(const std::string& text) {
  std::vector<size_t> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t comma = text.find(',', at);
    out.push_back(std::stoul(text.substr(at, comma - at)));
    at = comma == std::string::npos ? text.size() : comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<size_t> counts = {250, 500, 1000};
  double seconds = 10;
  size_t threads = 4, serverThreads = 1;
  Profile profile = Profile::Game();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--sessions") counts = ParseList(value);
    else if (key == "--seconds") seconds = std::stod(value);
    else if (key == "--threads") threads = std::stoul(value);
    else if (key == "--server-threads") serverThreads = std::stoul(value);
    else if (key == "--profile") profile = value == "harsh" ? Profile::Harsh() : value == "idle" ? Profile::Idle() : Profile::Game();
  }
  std::printf(
      "service load, %s profile (real zorp-server with %zu service threads, %zu generator threads, %.0f s per count, "
      "load average %.1f on %u cores):\n",
      profile.Name(), serverThreads, threads, seconds, LoadAverage(), std::thread::hardware_concurrency());
  std::printf("  %8s %7s %10s %6s %6s %7s %7s %6s %7s %8s %8s %6s\n", "sessions", "formed", "delivered", "p50ms",
              "p99ms", "p99.9ms", "max ms", "cores", "RSS MiB", "up B/s", "down B/s", "gen p99");
  for (size_t sessions : counts) Run(sessions, seconds, threads, serverThreads, profile);
  return 0;
}
