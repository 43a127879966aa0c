// Networking figures for the match's traffic: two peers, four moving objects, 60 ticks a second.
//   1. bytes per second per player on the wire, up and down, over ENet loopback through a real
//      zorp-server process (ENet's datagrams and bytes, plus 28 bytes of IP/UDP header each)
//   2. sessions one service thread carries with every tick's work inside the 16.7 ms tick
//   3. the round trip the service adds over a bare ENet ping on loopback
// Usage: net_bench [max-sessions]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/client/embedded_service.h"
#include "platform/net/transport/enet_transport.h"
#include "platform/net/wire/codec.h"
#include "platform/net/wire/field_set.h"
#include "tests/platform/net/net_harness.h"

using namespace engine;
using namespace engine::net;
using Wall = std::chrono::steady_clock;

namespace {

double Seconds(Wall::duration d) { return std::chrono::duration<double>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// 1. A real session of two runners over ENet; four objects with networked transforms (two per
// peer) move every tick.
void SessionTraffic() {
  testing::Harness h(testing::Harness::Backend::Enet);
  testing::Client& a = h.AddClient();
  testing::Client& b = h.AddClient();
  std::map<testing::Client*, EnetTransport*> wires;
  for (testing::Client* c : {&a, &b})
    c->In([&] {
      NetworkSettings::Current().transportFactory = [&wires, c]() -> std::unique_ptr<Transport> {
        auto transport = EnetTransport::Client();
        wires[c] = transport.get();
        return transport;
      };
    });
  StartGameArgs args;
  args.sessionName = "bench";
  args.sceneIndex = testing::kGameScene;
  if (!h.Start(a, args).ok || !h.Start(b, args).ok) {
    std::printf("session traffic: could not start a session on a zorp-server process\n");
    return;
  }
  float phase = 0;
  for (testing::Client* c : {&a, &a, &b, &b}) {
    auto* mover = c->SpawnAs<testing::Mover>(testing::kMoverTemplate);
    phase += 1.5f;
    mover->path = [phase](int32_t tick) {
      const float angle = phase + static_cast<float>(tick) / 30.0f;
      return Vector3{3.0f * std::cos(angle), 2.0f * std::sin(angle), 0};
    };
  }
  h.RunFor(2.0);
  constexpr double kHeader = 28;  // IPv4 and UDP
  std::map<testing::Client*, EnetTransport::Traffic> before;
  for (auto& [c, wire] : wires) before[c] = wire->traffic();
  const auto start = Wall::now();
  h.RunFor(10.0);
  const double seconds = Seconds(Wall::now() - start);
  std::printf("session traffic over ENet loopback (4 moving objects, 60 ticks/s, %.1f s), per player on the wire:\n",
              seconds);
  std::printf("  %8s %12s %12s %14s %14s\n", "player", "up B/s", "down B/s", "up dgrams/s", "down dgrams/s");
  for (testing::Client* c : {&a, &b}) {
    const EnetTransport::Traffic now = wires[c]->traffic(), then = before[c];
    const double upDatagrams = static_cast<double>(now.datagramsSent - then.datagramsSent);
    const double downDatagrams = static_cast<double>(now.datagramsReceived - then.datagramsReceived);
    const double up = static_cast<double>(now.bytesSent - then.bytesSent) + kHeader * upDatagrams;
    const double down = static_cast<double>(now.bytesReceived - then.bytesReceived) + kHeader * downDatagrams;
    std::printf("  %8d %12.0f %12.0f %14.1f %14.1f\n", c->Runner().LocalPlayer().playerId, up / seconds,
                down / seconds, upDatagrams / seconds, downDatagrams / seconds);
  }
}

// 2. Synthetic peers that send what a match peer sends: a state batch of two objects every tick
// and a ping twice a second. Only the service's Step is timed.
void ServiceCapacity(size_t maxSessions) {
  std::printf("service capacity (one thread, 2 peers x 2 moving objects per session):\n");
  std::printf("  %8s %12s %12s %12s\n", "sessions", "mean ms", "p99 ms", "max ms");
  size_t best = 0;
  for (size_t sessions = 100; sessions <= maxSessions; sessions *= 2) {
    FakeClock clock;
    clock.Advance(100);
    SimNetwork network(clock, 1);
    auto endpoint = network.CreateEndpoint("service:1");
    ServiceLimits limits;
    limits.maxSessions = sessions + 1;
    limits.maxPeers = sessions * 2 + 1;
    SessionService service(*endpoint, clock, limits);
    struct Peer {
      std::unique_ptr<SimTransport> t;
      PeerId id;
      uint16_t spawner = 0;
      uint16_t newestState = 0;  // acked back
    };
    std::vector<Peer> peers;
    std::vector<TransportEvent> scratch;
    auto drain = [&] {
      for (auto& p : peers) {
        scratch.clear();
        p.t->Poll(scratch);
        for (auto& e : scratch)
          if (e.kind == TransportEvent::Kind::Received)
            if (auto r = Decode(e.data); r.message) {
              if (auto* j = std::get_if<SessionJoinedMsg>(&*r.message)) p.spawner = j->spawnerIndex;
              if (auto* u = std::get_if<StateUpdateMsg>(&*r.message)) p.newestState = u->sequence;
            }
      }
    };
    auto tick = [&] {
      clock.Advance(1.0 / 60.0);
    };
    for (size_t i = 0; i < sessions * 2; ++i) {
      Peer p{network.CreateEndpoint(), 0};
      p.id = p.t->Connect("service", 1);
      peers.push_back(std::move(p));
    }
    service.Step();
    drain();
    for (size_t i = 0; i < peers.size(); ++i) {
      StartSessionMsg start;
      start.sessionName = "s" + std::to_string(i / 2);
      peers[i].t->Send(peers[i].id, Channel::Reliable, Encode(start));
    }
    tick();
    service.Step();
    drain();
    for (auto& p : peers)
      for (uint16_t n = 1; n <= 2; ++n) {
        SpawnMsg spawn;
        spawn.objectId = (uint32_t(p.spawner) << 16) | n;
        // A networked transform: position, rotation, scale, teleport count.
        spawn.state = EncodeFields({{0, std::vector<uint8_t>(9, 1)}, {1, std::vector<uint8_t>(16, 0)},
                                    {2, std::vector<uint8_t>(12, 0)}, {3, {0}}});
        p.t->Send(p.id, Channel::Reliable, Encode(spawn));
      }
    std::vector<double> stepMs;
    for (int t = 0; t < 300; ++t) {
      for (size_t i = 0; i < peers.size(); ++i) {
        Peer& p = peers[i];
        // Every second tick, as runners send: each object's moved position. Sessions start at
        // unrelated moments, so half of them send on even ticks and half on odd ones.
        if ((t + static_cast<int>(i / 2)) % 2 == 0) {
          StateUpdateMsg update{0, uint32_t(t), {}, uint16_t(t / 2 + 1), p.newestState, 0xFFFF};
          for (uint16_t n = 1; n <= 2; ++n)
            update.objects.push_back({(uint32_t(p.spawner) << 16) | n, EncodeFields({{0, std::vector<uint8_t>(9, uint8_t(t))}})});
          p.t->Send(p.id, Channel::Unreliable, Encode(update));
        }
        if (t % 30 == 0) p.t->Send(p.id, Channel::Unreliable, Encode(PingMsg{uint32_t(t), 1.0}));
      }
      tick();
      const auto start = Wall::now();
      service.Step();
      stepMs.push_back(Seconds(Wall::now() - start) * 1000.0);
      drain();
    }
    double mean = 0;
    for (double v : stepMs) mean += v;
    mean /= static_cast<double>(stepMs.size());
    const double p99 = Percentile(stepMs, 0.99);
    std::printf("  %8zu %12.3f %12.3f %12.3f\n", sessions, mean, p99, *std::max_element(stepMs.begin(), stepMs.end()));
    if (p99 < 1000.0 / 60.0) best = sessions;
  }
  std::printf("  => at least %zu sessions per service thread keep the p99 tick inside 16.7 ms\n", best);
}

// 3. Round trips on loopback: a bare ENet echo, a ping answered by the service, and a call relayed
// by the service from one peer to another and back.
void RoundTrips() {
  const uint16_t echoPort = 29411, servicePort = 29412;
  std::atomic<bool> stop{false};
  std::thread echo([&] {
    auto server = EnetTransport::Listen("127.0.0.1", echoPort, 4);
    std::vector<TransportEvent> events;
    while (!stop) {
      server->WaitForTraffic(1);
      events.clear();
      server->Poll(events);
      for (auto& e : events)
        if (e.kind == TransportEvent::Kind::Received) server->Send(e.peer, Channel::Reliable, e.data);
      server->Flush();
    }
  });
  ServiceLimits unlimited;
  unlimited.maxMessagesPerSecond = 100000;  // the bench pings far faster than a game
  auto hosted = EmbeddedService::StartIfAbsent("127.0.0.1", servicePort, unlimited);
  auto measure = [&](EnetTransport& client, PeerId peer, const std::vector<uint8_t>& out,
                     const std::function<bool(const TransportEvent&)>& isAnswer) {
    std::vector<double> rtts;
    std::vector<TransportEvent> events;
    for (int i = 0; i < 400; ++i) {
      const auto start = Wall::now();
      client.Send(peer, Channel::Reliable, out);
      client.Flush();
      bool answered = false;
      while (!answered && Seconds(Wall::now() - start) < 1.0) {
        events.clear();
        client.Poll(events);
        for (auto& e : events) answered = answered || (e.kind == TransportEvent::Kind::Received && isAnswer(e));
        if (!answered) client.WaitForTraffic(1);
      }
      if (answered) rtts.push_back(Seconds(Wall::now() - start) * 1e6);
    }
    return rtts;
  };
  auto connect = [&](EnetTransport& t, uint16_t port) {
    const PeerId p = t.Connect("127.0.0.1", port);
    std::vector<TransportEvent> events;
    for (int i = 0; i < 2000; ++i) {
      events.clear();
      t.Poll(events);
      for (auto& e : events)
        if (e.kind == TransportEvent::Kind::Connected) return p;
      t.WaitForTraffic(1);
    }
    return p;
  };
  auto bare = EnetTransport::Client();
  const PeerId bp = connect(*bare, echoPort);
  const auto bareRtt = measure(*bare, bp, std::vector<uint8_t>(16, 7), [](const TransportEvent&) { return true; });

  auto a = EnetTransport::Client();
  auto b = EnetTransport::Client();
  const PeerId ap = connect(*a, servicePort), bpeer = connect(*b, servicePort);
  auto isPong = [](const TransportEvent& e) {
    auto r = Decode(e.data);
    return r.message && std::holds_alternative<PongMsg>(*r.message);
  };
  const auto pingRtt = measure(*a, ap, Encode(PingMsg{1, 1.0}), isPong);

  StartSessionMsg start;
  start.sessionName = "bench";
  start.sceneIndex = 0;  // the calls below address a scene object of scene 0
  a->Send(ap, Channel::Reliable, Encode(start));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  b->Send(bpeer, Channel::Reliable, Encode(start));
  std::vector<TransportEvent> events;
  for (int i = 0; i < 100; ++i) {
    events.clear();
    a->Poll(events);
    events.clear();
    b->Poll(events);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // b answers every call with one of its own: a round trip peer to peer through the service.
  std::atomic<bool> stopB{false};
  std::thread answerer([&] {
    std::vector<TransportEvent> ev;
    const std::vector<uint8_t> reply = Encode(RemoteCallMsg{0, kSceneObjectBit | 1, 0, 1, CallTarget::All, kSourceProxies, 0, {}});
    while (!stopB) {
      b->WaitForTraffic(1);
      ev.clear();
      b->Poll(ev);
      for (auto& e : ev)
        if (e.kind == TransportEvent::Kind::Received)
          if (auto r = Decode(e.data); r.message && std::holds_alternative<RemoteCallMsg>(*r.message))
            b->Send(bpeer, Channel::Reliable, reply);
      b->Flush();
    }
  });
  auto isCall = [](const TransportEvent& e) {
    auto r = Decode(e.data);
    return r.message && std::holds_alternative<RemoteCallMsg>(*r.message);
  };
  const auto relayRtt =
      measure(*a, ap, Encode(RemoteCallMsg{0, kSceneObjectBit | 1, 0, 0, CallTarget::All, kSourceStateAuthority, 0, {}}), isCall);
  stopB = true;
  answerer.join();
  stop = true;
  echo.join();
  std::printf("round trips on loopback (median / p99, microseconds, %zu/%zu/%zu samples):\n", bareRtt.size(),
              pingRtt.size(), relayRtt.size());
  std::printf("  bare ENet echo:                 %8.0f / %8.0f\n", Percentile(bareRtt, 0.5), Percentile(bareRtt, 0.99));
  std::printf("  ping answered by the service:   %8.0f / %8.0f  (adds %.0f)\n", Percentile(pingRtt, 0.5),
              Percentile(pingRtt, 0.99), Percentile(pingRtt, 0.5) - Percentile(bareRtt, 0.5));
  std::printf("  peer -> service -> peer -> back: %7.0f / %8.0f\n", Percentile(relayRtt, 0.5), Percentile(relayRtt, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetMinimumLevel(LogLevel::Warning);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const size_t maxSessions = argc > 1 ? std::stoul(argv[1]) : 3200;
  SessionTraffic();
  ServiceCapacity(maxSessions);
  RoundTrips();
  return 0;
}
