#pragma once
// The browser's transport: WebSocket connections over TCP. A browser page can open no UDP socket,
// so the session service also listens here and a page connects here; the messages, limits and
// authority rules are the service's own and the same as over ENet.
//
// One transport packet is one binary WebSocket message whose first byte names the channel (0
// reliable, 1 unreliable) and whose rest is the packet. Everything on a WebSocket is delivered
// reliably and in order, so the unreliable channel only marks what the sender may drop when the
// connection falls behind. A text message, an empty message, an unknown channel byte, a message
// larger than one protocol message plus its channel byte, or any framing fault closes the
// connection; the service hears it as a peer that left.
//
// The connections live on a thread of the transport's own; Poll hands their events to the
// caller's thread. WaitHandle is a descriptor that turns readable when events are waiting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport/transport.h"
#include "platform/net/wire/messages.h"

namespace engine::net {

struct WebSocketOptions {
  // A connection whose TCP accept and WebSocket upgrade are not done by then is closed, so
  // half-open connections cannot hold every slot.
  uint32_t handshakeTimeoutMs = 3000;
  // A connection that has sent nothing for this long is pinged; after as long again it is closed
  // as timed out.
  uint32_t idleTimeoutMs = 5000;
  size_t maxPeersPerAddress = 0;  // listening; 0: no limit
  // Bytes a connection may have received that Poll has not handed over yet; past it the
  // transport stops reading that connection, so the sender waits (TCP's own flow control).
  size_t maxWaitingBytes = kMaxMessageBytes;
  // Bytes queued to one connection that it has not taken yet: past it unreliable packets are
  // dropped, and a reliable packet closes the connection as timed out.
  size_t maxQueuedBytes = 1u << 20;
};

// Bytes of the channel prefix before each packet.
inline constexpr size_t kWebSocketChannelBytes = 1;

class WebSocketTransport final : public Transport {
 public:
  // Listens on host:port (numeric address); null when it cannot bind.
  static std::unique_ptr<WebSocketTransport> Listen(const std::string& host, uint16_t port, size_t maxPeers,
                                                    WebSocketOptions options = {});
  // Only connects out (tests, and tools on this machine).
  static std::unique_ptr<WebSocketTransport> Client(WebSocketOptions options = {});
  ~WebSocketTransport() override;

  PeerId Connect(const std::string& host, uint16_t port) override;
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) override;
  // Bytes handed to Send for `peer` that the socket has not taken yet.
  size_t QueuedBytes(PeerId peer) const override;
  std::string RemoteAddress(PeerId peer) const override;
  void Disconnect(PeerId peer) override;
  void Poll(std::vector<TransportEvent>& events) override;
  void WaitForTraffic(uint32_t milliseconds) override;
  int WaitHandle() const override;

  // The port it listens on (useful when asked for port 0).
  uint16_t port() const;

  struct Impl;

 private:
  explicit WebSocketTransport(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
