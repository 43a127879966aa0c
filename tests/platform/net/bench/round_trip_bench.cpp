// Round trips on loopback, in one run, with the same two end peers every time:
//   1. bare ENet ping-pong, A -> B -> A (two hops);
//   2. a bare ENet relay written here, A -> relay -> B -> relay -> A (the four hops players use),
//      reliable for the call's comparison and unreliable for the state change's;
//   3. a remote call relayed by a real zorp-server process and answered by B with another call;
//   4. a state change relayed the same way (unreliable, as the runner sends state).
// The service runs twice: as configured by default (2000 peer slots) and with 8, about as many as
// the bare relay's host has.
// The end peers decode what they receive in every case, so only the middle differs. For the
// relays it also prints the middle's CPU time per round trip (both of its turns), which the
// machine's load changes far less than it changes the times.
// Usage: round_trip_bench [samples]
#include <pthread.h>
#include <time.h>

#include <atomic>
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

constexpr ObjectId kSceneObject = kSceneObjectBit | 1;  // exists in scene 0 without a spawn

std::vector<uint8_t> StateOf(uint8_t fill) { return EncodeFields({{0, std::vector<uint8_t>(68, fill)}}); }

// Services `host` on its own thread, handing every packet to `onPacket`, until stopped.
class Serviced {
 public:
  Serviced(ENetHost* host, std::function<void(ENetPeer*, const ENetPacket&)> onPacket,
           std::function<void(ENetPeer*)> onConnect = {})
      : thread_([this, host, onPacket, onConnect] {
          ENetEvent event;
          while (!stop_.load()) {
            if (enet_host_service(host, &event, 5) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_CONNECT && onConnect) onConnect(event.peer);
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
              onPacket(event.peer, *event.packet);
              enet_packet_destroy(event.packet);
              enet_host_flush(host);
            }
          }
        }) {}
  ~Serviced() {
    stop_ = true;
    thread_.join();
  }
  // CPU time the servicing thread has used so far.
  double CpuSeconds() {
    clockid_t clock;
    timespec t{};
    if (pthread_getcpuclockid(thread_.native_handle(), &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::optional<Message> DecodeOf(const ENetPacket& packet) {
  return Decode(std::span<const uint8_t>(packet.data, packet.dataLength)).message;
}

// A sends `out(sample)` and waits for any packet `isAnswer` accepts; microseconds per answered
// sample.
std::vector<double> Measure(ENetHost* a, ENetPeer* peer, uint8_t channel,
                            const std::function<std::vector<uint8_t>(int)>& out, int samples,
                            const std::function<bool(const Message&)>& isAnswer) {
  std::vector<double> rtts;
  ENetEvent event;
  for (int i = 0; i < samples; ++i) {
    const std::vector<uint8_t> bytes = out(i);
    const double start = Now();
    SendPacket(peer, channel, bytes);
    enet_host_flush(a);
    bool answered = false;
    while (!answered && Now() - start < 0.2) {
      if (enet_host_service(a, &event, 1) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      const auto m = DecodeOf(*event.packet);
      answered = m && isAnswer(*m);
      enet_packet_destroy(event.packet);
    }
    if (answered) rtts.push_back((Now() - start) * 1e6);
  }
  return rtts;
}

template <class T>
bool Is(const Message& m) {
  return std::holds_alternative<T>(m);
}

struct Line {
  const char* what;
  std::vector<double> rtts;
  double middleCpuUs = 0;  // the relay's CPU time per round trip (its two turns)
};

void Print(const Line& line, const Line* base) {
  const double median = Percentile(line.rtts, 0.5);
  std::printf("  %-44s %7.0f %7.0f %6zu", line.what, median, Percentile(line.rtts, 0.99), line.rtts.size());
  if (line.middleCpuUs > 0) std::printf(" %9.1f", line.middleCpuUs);
  else std::printf(" %9s", "");
  if (base) std::printf("   %.2f x %s", median / Percentile(base->rtts, 0.5), base->what);
  std::printf("\n");
}

// Measures with the relay's CPU time (read from `cpuSeconds`) per answered round trip.
Line MeasureRelayed(const char* what, const std::function<double()>& cpuSeconds,
                    const std::function<std::vector<double>()>& measure) {
  const double before = cpuSeconds();
  Line line{what, measure()};
  const double cpu = cpuSeconds() - before;
  if (!line.rtts.empty()) line.middleCpuUs = cpu * 1e6 / static_cast<double>(line.rtts.size());
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int samples = argc > 1 ? std::stoi(argv[1]) : 2000;
  // A is the master, so it calls on the scene object as its state authority; B as a proxy.
  const std::vector<uint8_t> call = Encode(RemoteCallMsg{0, kSceneObject, 0, 0, CallTarget::All, kSourceStateAuthority, 0, {}});
  const std::vector<uint8_t> answerCall = Encode(RemoteCallMsg{0, kSceneObject, 0, 1, CallTarget::All, kSourceProxies, 0, {}});

  // B answers a call with a call and a state change with its own; in the bare cases the bytes
  // are the same encoded messages, passed through unchanged. State messages are numbered, as the
  // service applies only the newest of each sender.
  uint16_t spawnerB = 0;
  ObjectId answerObject = 0;  // 0: echo what came
  uint16_t answerSequence = 0;
  auto answer = [&](ENetPeer* to, const ENetPacket& packet) {
    const auto m = DecodeOf(packet);
    if (!m) return;
    if (auto* joined = std::get_if<SessionJoinedMsg>(&*m)) spawnerB = joined->spawnerIndex;
    if (Is<RemoteCallMsg>(*m)) SendPacket(to, 0, answerCall);
    if (!Is<StateUpdateMsg>(*m)) return;
    if (answerObject == 0)
      SendPacket(to, 1, {packet.data, packet.data + packet.dataLength});
    else
      SendPacket(to, 1, Encode(StateUpdateMsg{0, 1, {{answerObject, StateOf(2)}}, ++answerSequence}));
  };
  const auto constant = [](const std::vector<uint8_t>& bytes) { return [&bytes](int) { return bytes; }; };
  const auto numberedState = [](ObjectId object) {
    return [object](int sample) { return Encode(StateUpdateMsg{0, 1, {{object, StateOf(1)}}, uint16_t(sample + 1)}); };
  };

  std::vector<Line> lines;
  {  // 1. ping-pong
    const uint16_t port = testing::FreeUdpPort();
    ENetHost* b = CreateHost(port, 4);
    ENetHost* a = CreateHost(0, 4);
    Serviced serviceB(b, [&](ENetPeer* from, const ENetPacket& p) { answer(from, p); });
    ENetPeer* toB = ConnectPeer(a, port);
    lines.push_back({"bare ENet ping-pong (2 hops, reliable)", Measure(a, toB, 0, constant(call), samples, Is<RemoteCallMsg>)});
    enet_host_destroy(a);
    // serviceB stops before its host goes
  }
  {  // 2. relay
    const uint16_t port = testing::FreeUdpPort();
    ENetHost* relay = CreateHost(port, 4);
    std::vector<ENetPeer*> ends;  // the relay's peers, touched by its thread only
    Serviced serviceRelay(
        relay,
        [&](ENetPeer* from, const ENetPacket& p) {
          for (ENetPeer* other : ends)
            if (other != from) SendPacket(other, p.flags & ENET_PACKET_FLAG_RELIABLE ? 0 : 1, {p.data, p.dataLength});
        },
        [&](ENetPeer* peer) { ends.push_back(peer); });
    ENetHost* a = CreateHost(0, 4);
    ENetHost* b = CreateHost(0, 4);
    ENetPeer* aToRelay = ConnectPeer(a, port);
    ConnectPeer(b, port);
    Serviced serviceB(b, [&](ENetPeer* from, const ENetPacket& p) { answer(from, p); });
    const auto relayCpu = [&] { return serviceRelay.CpuSeconds(); };
    lines.push_back(MeasureRelayed("bare ENet relay (4 hops, reliable)", relayCpu,
                                   [&] { return Measure(a, aToRelay, 0, constant(call), samples, Is<RemoteCallMsg>); }));
    lines.push_back(MeasureRelayed("bare ENet relay (4 hops, unreliable)", relayCpu,
                                   [&] { return Measure(a, aToRelay, 1, numberedState(1u << 16 | 1), samples, Is<StateUpdateMsg>); }));
    enet_host_destroy(a);
  }
  // 3 and 4. the service, as configured by default and with about as few peer slots as the bare
  // relay's host: ENet walks every slot of a host on each service call and flush.
  auto service = [&](const char* callName, const char* stateName, const std::vector<std::string>& extraArgs) {
    spawnerB = 0;
    answerObject = 0;
    answerSequence = 0;
    const uint16_t port = testing::FreeUdpPort();
    std::vector<std::string> args = {"--max-messages-per-second", "100000", "--max-bytes-per-second", "100000000"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const int pid = testing::StartServerProcess(port, args);
    if (pid == 0) {
      std::printf("zorp-server did not start\n");
      return false;
    }
    ENetHost* a = CreateHost(0, 4);
    ENetHost* b = CreateHost(0, 4);
    ENetPeer* aToService = ConnectPeer(a, port);
    ENetPeer* bToService = ConnectPeer(b, port);
    StartSessionMsg start;
    start.appVersion = "1";
    start.sessionName = "round-trip";
    start.sceneIndex = 0;
    uint16_t spawnerA = 0;
    SendPacket(aToService, 0, Encode(start));
    enet_host_flush(a);
    ENetEvent event;
    for (const double until = Now() + 2.0; spawnerA == 0 && Now() < until;)
      if (enet_host_service(a, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (auto m = DecodeOf(*event.packet))
          if (auto* j = std::get_if<SessionJoinedMsg>(&*m)) spawnerA = j->spawnerIndex;
        enet_packet_destroy(event.packet);
      }
    SendPacket(bToService, 0, Encode(start));
    for (const double until = Now() + 2.0; spawnerB == 0 && Now() < until;)
      if (enet_host_service(b, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
        answer(event.peer, *event.packet);
        enet_packet_destroy(event.packet);
      }
    SpawnMsg spawn;
    spawn.objectId = uint32_t(spawnerA) << 16 | 1;
    spawn.state = StateOf(0);
    SendPacket(aToService, 0, Encode(spawn));
    spawn.objectId = uint32_t(spawnerB) << 16 | 1;
    SendPacket(bToService, 0, Encode(spawn));
    enet_host_flush(a);
    enet_host_flush(b);
    answerObject = uint32_t(spawnerB) << 16 | 1;
    {
      Serviced serviceB(b, [&](ENetPeer* from, const ENetPacket& p) { answer(from, p); });
      // Let the spawns and join messages settle before timing.
      for (const double until = Now() + 0.3; Now() < until;)
        if (enet_host_service(a, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      const auto serverCpu = [&] { return ProcessRunSeconds(pid); };
      lines.push_back(MeasureRelayed(callName, serverCpu,
                                     [&] { return Measure(a, aToService, 0, constant(call), samples, Is<RemoteCallMsg>); }));
      lines.push_back(MeasureRelayed(stateName, serverCpu,
                                     [&] { return Measure(a, aToService, 1, numberedState(uint32_t(spawnerA) << 16 | 1), samples, Is<StateUpdateMsg>); }));
    }
    testing::StopServerProcess(pid);
    return true;
  };
  if (!service("relayed call (service, reliable)", "relayed state change (service, unreliable)", {}) ||
      !service("relayed call (service, 8 peer slots)", "relayed state change (service, 8 peer slots)",
               {"--max-peers", "8"}))
    return 1;
  std::printf("round trips on loopback, microseconds (load average %.1f on %u cores):\n", LoadAverage(),
              std::thread::hardware_concurrency());
  std::printf("  %-44s %7s %7s %6s %9s\n", "", "median", "p99", "n", "relay CPU");
  Print(lines[0], nullptr);
  Print(lines[1], &lines[0]);
  Print(lines[2], nullptr);
  for (size_t i = 3; i < lines.size(); i += 2) {
    Print(lines[i], &lines[1]);
    Print(lines[i + 1], &lines[2]);
  }
  return 0;
}
