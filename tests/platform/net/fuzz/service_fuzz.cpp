// Fuzzes the session service with sequences of packets from a few raw peers, two of them already
// in a session with a loaded scene. Whatever arrives, the service must not crash, must send only
// messages that decode, and must keep no more peers than are connected.
#include <cstdlib>
#include <memory>

#include "platform/engine/base/log.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/sim_transport.h"
#include "platform/net/wire/codec.h"
#include "tests/platform/net/fuzz/service_fuzz_input.h"

namespace {

using namespace engine::net;
using namespace engine::net::fuzzing;

struct RawPeer {
  std::unique_ptr<SimTransport> endpoint;
  PeerId peer = kNoPeer;
};

// Reads what the service sent a peer; reconnects a peer the service dropped.
void Drain(RawPeer& p) {
  std::vector<TransportEvent> events;
  p.endpoint->Poll(events);
  for (const auto& e : events) {
    if (e.kind == TransportEvent::Kind::Disconnected) p.peer = p.endpoint->Connect("service", 1);
    if (e.kind != TransportEvent::Kind::Received) continue;
    if (e.data.size() > kMaxMessageBytes || !Decode(e.data).message) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    return true;
  }();
  (void)quiet;
  engine::FakeClock clock;
  clock.Advance(100.0);
  SimNetwork network(clock, 1);
  auto endpoint = network.CreateEndpoint("service:1");
  ServiceLimits limits;
  limits.maxSessions = 3;
  limits.maxPeers = kFuzzPeers;
  limits.maxObjectsPerPlayer = 8;
  SessionService service(*endpoint, clock, limits);
  RawPeer peers[kFuzzPeers];
  for (auto& p : peers) {
    p.endpoint = network.CreateEndpoint();
    p.peer = p.endpoint->Connect("service", 1);
  }
  service.Step();
  StartSessionMsg start;
  start.sessionName = "f";
  start.maxPlayers = 3;
  start.sceneIndex = 1;
  for (int i = 0; i < 2; ++i) {
    peers[i].endpoint->Send(peers[i].peer, Channel::Reliable, Encode(start));
    service.Step();
  }
  size_t at = 0;
  FuzzFrame frame;
  while (NextFrame(data, size, at, frame)) {
    RawPeer& p = peers[frame.peer];
    p.endpoint->Send(p.peer, frame.unreliable ? Channel::Unreliable : Channel::Reliable, frame.bytes);
    clock.Advance(0.25 * frame.clockQuarters);
    if (!frame.step) continue;
    service.Step();
    for (auto& q : peers) Drain(q);
    if (service.peerCount() > kFuzzPeers || service.sessionCount() > limits.maxSessions) std::abort();
  }
  return 0;
}
