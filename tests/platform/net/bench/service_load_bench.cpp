// Load generator: raw ENet peers play the match's traffic against a real zorp-server process.
// Each session holds two peers; each peer spawns two objects and sends both objects' state every
// tick (60 a second, unreliable) and a ping twice a second, as the game's runner does.
// Printed per session count: sessions formed, the fraction of state updates delivered to the
// other peer, the delay from a tick's send to its delivery (p50/p99/p99.9/max), the server's CPU
// (cores, from /proc) and resident memory, and each player's bytes on the wire up and down
// (ENet's counters plus UDP/IP headers). The service sends each peer the latest state once per
// turn, so an update merged into a newer one within a turn counts as not delivered.
// A server with several service threads redirects starts; the generator follows like a client.
// Usage: service_load_bench [--sessions 250,500,1000] [--seconds 10] [--threads 4] [--server-threads 1]
#include <atomic>
#include <cstdio>
#include <cstring>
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

constexpr double kTick = 1.0 / 60.0;
constexpr size_t kStateBytes = 70;  // per object: field 0 the send time (8 bytes), field 1 the rest

std::vector<uint8_t> StateOf(double sentAt, uint8_t fill) {
  std::vector<uint8_t> time(sizeof sentAt);
  std::memcpy(time.data(), &sentAt, sizeof sentAt);
  return EncodeFields({{0, time}, {1, std::vector<uint8_t>(kStateBytes - sizeof sentAt, fill)}});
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
};

// One generator thread: its own ENet host carrying whole sessions (both peers).
void Generate(uint16_t port, size_t firstSession, size_t sessions, Window& window, Results& out) {
  ENetHost* host = CreateHost(0, sessions * 2);
  std::vector<LoadPeer> peers(sessions * 2);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  for (size_t i = 0; i < peers.size(); ++i) {
    peers[i].session = firstSession + i / 2;
    peers[i].peer = enet_host_connect(host, &address, 2, 0);
    peers[i].peer->data = &peers[i];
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
        spawn.state = StateOf(0, 0);
        bytes = Encode(spawn);
        SendPacket(p.peer, 0, bytes);
      }
      p.ready = true;
      ++window.joined;
    } else if (auto* update = std::get_if<StateUpdateMsg>(&*r.message)) {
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
    const double due = start + static_cast<double>(tick) * kTick;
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
    for (LoadPeer& p : peers) {
      if (!p.ready) continue;
      // Numbered: the service applies only the newest state message of each sender.
      StateUpdateMsg update{0, static_cast<uint32_t>(tick), {}, static_cast<uint16_t>(tick + 1)};
      for (uint16_t n = 1; n <= 2; ++n)
        update.objects.push_back({(uint32_t(p.spawner) << 16) | n, StateOf(now, uint8_t(tick))});
      bytes = Encode(update);
      SendPacket(p.peer, 1, bytes);
      if (window.Holds(now)) ++out.sent;
      if (tick % 30 == 0) {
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

void Run(size_t sessions, double seconds, size_t threads, size_t serverThreads) {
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
    workers.emplace_back(Generate, port, first, share, std::ref(window), std::ref(results[t]));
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
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--sessions") counts = ParseList(value);
    else if (key == "--seconds") seconds = std::stod(value);
    else if (key == "--threads") threads = std::stoul(value);
    else if (key == "--server-threads") serverThreads = std::stoul(value);
  }
  std::printf(
      "service load (real zorp-server with %zu service threads, %zu generator threads, %.0f s per count, load average "
      "%.1f on %u cores):\n",
      serverThreads, threads, seconds, LoadAverage(), std::thread::hardware_concurrency());
  std::printf("  %8s %7s %10s %6s %6s %7s %7s %6s %7s %8s %8s %6s\n", "sessions", "formed", "delivered", "p50ms",
              "p99ms", "p99.9ms", "max ms", "cores", "RSS MiB", "up B/s", "down B/s", "gen p99");
  for (size_t sessions : counts) Run(sessions, seconds, threads, serverThreads);
  return 0;
}
