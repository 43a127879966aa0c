#pragma once
// The page's side of the WebSocket transport (see websocket_transport.h for the framing): the
// browser's own WebSocket object, whose callbacks run on the page's main thread between frames
// and queue events until the next Poll. Only in the browser build.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport/transport.h"

namespace engine::net {

class BrowserWebSocketTransport final : public Transport {
 public:
  BrowserWebSocketTransport() = default;
  ~BrowserWebSocketTransport() override;

  PeerId Connect(const std::string& host, uint16_t port) override;
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) override;
  void Disconnect(PeerId peer) override;
  void Poll(std::vector<TransportEvent>& events) override;

  using Pending = HeldEvent;
  struct Socket {
    BrowserWebSocketTransport* owner = nullptr;
    PeerId peer = kNoPeer;
    int handle = 0;
    bool open = false;
  };

 private:
  friend struct BrowserSocketEvents;
  void Close(Socket& socket);
  std::map<PeerId, std::unique_ptr<Socket>> sockets_;
  std::vector<Pending> inbox_, delivered_;
  PeerId nextPeer_ = 1;
};

}  // namespace engine::net
