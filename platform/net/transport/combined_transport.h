#pragma once
// Several transports as one, so one session service serves peers of every kind (ENet from the
// desktop, WebSocket from browser pages) in the same sessions. Each peer id says which transport
// carries it; connecting out goes through the first. The parts are borrowed and must outlive it.
#include <vector>

#include "platform/net/transport/transport.h"

namespace engine::net {

class CombinedTransport final : public Transport {
 public:
  explicit CombinedTransport(std::vector<Transport*> parts);

  PeerId Connect(const std::string& host, uint16_t port) override;
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) override;
  size_t QueuedBytes(PeerId peer) const override;
  std::string RemoteAddress(PeerId peer) const override;
  void Disconnect(PeerId peer) override;
  void DisconnectAndWait(PeerId peer, uint32_t maxWaitMs) override;
  void Poll(std::vector<TransportEvent>& events) override;
  // Sleeps on every part's wait handle at once; a part without one is polled every millisecond.
  void WaitForTraffic(uint32_t milliseconds) override;
  void Flush() override;

 private:
  PeerId Outer(size_t part, PeerId inner) const;
  Transport* PartOf(PeerId outer, PeerId& inner) const;

  std::vector<Transport*> parts_;
  std::vector<TransportEvent> scratch_;
};

}  // namespace engine::net
