#pragma once
// An in-process network for tests: endpoints exchange packets through one SimNetwork that adds
// latency, jitter and loss drawn from a seeded generator and timed by an injected clock, so a run
// with the same seed and the same clock steps delivers the same packets at the same moments.
//
// Reliable packets are never lost (a "lost" one arrives late, as a retransmission would) and keep
// their order; unreliable packets may be lost or reordered by jitter. A blackholed endpoint sends
// and receives nothing, which looks like a vanished machine to everyone else.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/net/transport/transport.h"

namespace engine::net {

struct LinkConditions {
  double latency = 0.0;  // one way, seconds
  double jitter = 0.0;   // extra one-way delay, uniform in [0, jitter]
  double loss = 0.0;     // probability of losing an unreliable packet
};

class SimTransport;

// The network must outlive its endpoints.
class SimNetwork {
 public:
  SimNetwork(const engine::Clock& clock, uint64_t seed);
  ~SimNetwork();

  void SetConditions(const LinkConditions& conditions) { conditions_ = conditions; }
  // A new endpoint; `listenAddress` non-empty makes it accept connections there ("host:port").
  std::unique_ptr<SimTransport> CreateEndpoint(const std::string& listenAddress = "");

  // Counters for tests and benchmarks.
  uint64_t packetsSent() const { return packetsSent_; }
  uint64_t bytesSent() const { return bytesSent_; }
  uint64_t packetsLost() const { return packetsLost_; }

 private:
  friend class SimTransport;
  struct Packet {
    double deliverAt;
    uint64_t order;
    TransportEvent event;
    std::vector<uint8_t> bytes;  // what event.data shows once delivered
  };

  double Now() const { return clock_.Now(); }
  double NextUnit();  // uniform in [0, 1)
  void Route(SimTransport* from, PeerId fromPeer, Channel channel, std::vector<uint8_t> data);
  void Queue(SimTransport* to, PeerId toPeer, TransportEvent event, double deliverAt, std::vector<uint8_t> bytes = {});
  void Unregister(SimTransport* endpoint);

  const engine::Clock& clock_;
  uint64_t rng_;
  LinkConditions conditions_;
  std::map<std::string, SimTransport*> listeners_;
  std::vector<SimTransport*> endpoints_;
  uint64_t nextOrder_ = 0;
  uint64_t packetsSent_ = 0, bytesSent_ = 0, packetsLost_ = 0;
};

class SimTransport final : public Transport {
 public:
  ~SimTransport() override;

  PeerId Connect(const std::string& host, uint16_t port) override;
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) override;
  void Disconnect(PeerId peer) override;
  void Poll(std::vector<TransportEvent>& events) override;

  // While set, everything this endpoint sends or should receive is lost.
  void SetBlackholed(bool blackholed) { blackholed_ = blackholed; }
  bool blackholed() const { return blackholed_; }

  // What this endpoint has sent (lost packets included) and been handed by Poll: packets and
  // their payload bytes, as the session protocol wrote them (no transport headers).
  struct Traffic {
    uint64_t packetsSent = 0, bytesSent = 0, packetsReceived = 0, bytesReceived = 0;
  };
  const Traffic& traffic() const { return traffic_; }

 private:
  friend class SimNetwork;
  struct Link {
    SimTransport* remote = nullptr;
    PeerId remotePeer = kNoPeer;
    double lastReliableAt = 0.0;  // keeps reliable packets in order despite jitter
    bool open = false;
  };

  explicit SimTransport(SimNetwork& network) : network_(network) {}
  PeerId Accept(SimTransport* remote, PeerId remotePeer);

  SimNetwork& network_;
  std::map<PeerId, Link> links_;
  std::vector<SimNetwork::Packet> inbound_;
  std::vector<std::vector<uint8_t>> delivered_;  // the bytes of what the last Poll handed out
  PeerId nextPeer_ = 1;
  bool blackholed_ = false;
  Traffic traffic_;
};

}  // namespace engine::net
