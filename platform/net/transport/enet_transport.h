#pragma once
// The UDP transport: ENet with two channels (0 reliable ordered, 1 unreliable sequenced).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/net/transport/transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine::net {

struct EnetOptions {
  uint32_t timeoutMinimumMs = 3000;  // a silent peer is dropped between these two bounds
  uint32_t timeoutMaximumMs = 5000;
};

class EnetTransport final : public Transport {
 public:
  // A listening host on host:port (a numeric address or a name); null when it cannot bind.
  static std::unique_ptr<EnetTransport> Listen(const std::string& host, uint16_t port, size_t maxPeers,
                                               EnetOptions options = {});
  // A host that only connects out.
  static std::unique_ptr<EnetTransport> Client(EnetOptions options = {});
  ~EnetTransport() override;

  PeerId Connect(const std::string& host, uint16_t port) override;
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) override;
  void Disconnect(PeerId peer) override;
  void Poll(std::vector<TransportEvent>& events) override;
  void WaitForTraffic(uint32_t milliseconds) override;
  void Flush() override;

  // Round-trip estimate ENet keeps for a peer, in milliseconds (0 when unknown).
  uint32_t RoundTripMs(PeerId peer) const;

  // What this host has put on and taken off the wire: UDP datagrams and their bytes, ENet's
  // headers included (IP and UDP headers, 28 bytes a datagram, are not).
  struct Traffic {
    uint64_t datagramsSent = 0, bytesSent = 0, datagramsReceived = 0, bytesReceived = 0;
  };
  Traffic traffic() const;

 private:
  struct PeerEntry {
    _ENetPeer* peer = nullptr;
    bool connected = false;
  };
  EnetTransport(_ENetHost* host, EnetOptions options) : host_(host), options_(options) {}
  PeerId Track(_ENetPeer* peer);

  _ENetHost* host_;
  EnetOptions options_;
  std::unordered_map<PeerId, PeerEntry> peers_;
  PeerId nextPeer_ = 1;
};

}  // namespace engine::net
