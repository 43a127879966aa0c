/*
 * Carries the client's connections over the browser's own WebSocket through Emscripten's C API.
 * Browser callbacks turn what happens to a socket into events in inbox_, and Poll hands them over.
 * Each callback gets a raw pointer to a Socket that sockets_ owns, so Close unhooks the callbacks
 * before it frees one. A connection that fails or is lost ends with a Disconnected event, while
 * one ended through Disconnect leaves none.
 */
#include "platform/net/transport/browser_websocket_transport.h"

#include <emscripten/websocket.h>

#include "platform/net/transport/client_transport.h"
#include "platform/net/wire/messages.h"

namespace engine::net {

std::unique_ptr<Transport> DefaultClientTransport() { return std::make_unique<BrowserWebSocketTransport>(); }

// A friend of the transport, so these plain C callbacks can reach its private inbox_ and Close.
struct BrowserSocketEvents {
  using Socket = BrowserWebSocketTransport::Socket;
  using Pending = BrowserWebSocketTransport::Pending;

  static EM_BOOL Opened(int, const EmscriptenWebSocketOpenEvent*, void* data) {
    auto* s = static_cast<Socket*>(data);
    s->open = true;
    s->owner->inbox_.push_back(
        Pending{TransportEvent::Kind::Connected, s->peer, Channel::Reliable, DisconnectCause::Closed, {}});
    return EM_TRUE;
  }
  static EM_BOOL Message(int, const EmscriptenWebSocketMessageEvent* e, void* data) {
    auto* s = static_cast<Socket*>(data);
    // The service sends one channel byte and a packet of at most one message, as binary.
    if (e->isText || e->numBytes < 2 || e->numBytes > kMaxMessageBytes + 1 || e->data[0] > 1) {
      // A lone channel byte with no payload is refused here too. Lost frees the Socket, so nothing
      // may touch s afterwards.
      Lost(*s, DisconnectCause::Closed);
      return EM_TRUE;
    }
    Pending p;
    p.peer = s->peer;
    p.channel = e->data[0] == 0 ? Channel::Reliable : Channel::Unreliable;
    p.bytes.assign(e->data + 1, e->data + e->numBytes);
    s->owner->inbox_.push_back(std::move(p));
    return EM_TRUE;
  }
  static EM_BOOL Closed(int, const EmscriptenWebSocketCloseEvent*, void* data) {
    auto* s = static_cast<Socket*>(data);
    // A close before Opened has run means the connection never came up, hence Unreachable.
    Lost(*s, s->open ? DisconnectCause::Closed : DisconnectCause::Unreachable);
    return EM_TRUE;
  }
  static EM_BOOL Failed(int, const EmscriptenWebSocketErrorEvent*, void* data) {
    auto* s = static_cast<Socket*>(data);
    Lost(*s, s->open ? DisconnectCause::Timeout : DisconnectCause::Unreachable);
    return EM_TRUE;
  }
  // Queues the Disconnected event, then frees the socket. Close queues nothing itself, so the
  // event has to be pushed here.
  static void Lost(Socket& s, DisconnectCause cause) {
    BrowserWebSocketTransport& owner = *s.owner;
    const PeerId peer = s.peer;
    owner.inbox_.push_back(Pending{TransportEvent::Kind::Disconnected, peer, Channel::Reliable, cause, {}});
    owner.Close(s);  // destroys `s`
  }
};

// Ends because each Close erases its entry from sockets_.
BrowserWebSocketTransport::~BrowserWebSocketTransport() {
  while (!sockets_.empty()) Close(*sockets_.begin()->second);
}

void BrowserWebSocketTransport::Close(Socket& socket) {
  // Copied out because the erase below destroys the Socket that holds it.
  const PeerId peer = socket.peer;
  if (socket.handle > 0) {
    // With the callbacks cleared first, closing cannot call back with a pointer to the freed
    // Socket.
    emscripten_websocket_set_onopen_callback(socket.handle, nullptr, nullptr);
    emscripten_websocket_set_onmessage_callback(socket.handle, nullptr, nullptr);
    emscripten_websocket_set_onclose_callback(socket.handle, nullptr, nullptr);
    emscripten_websocket_set_onerror_callback(socket.handle, nullptr, nullptr);
    emscripten_websocket_close(socket.handle, 1000, "");
    emscripten_websocket_delete(socket.handle);
  }
  sockets_.erase(peer);
}

// Returns a fresh id at once; the outcome comes later through Poll, and so does an immediate
// failure.
PeerId BrowserWebSocketTransport::Connect(const std::string& host, uint16_t port) {
  const PeerId peer = nextPeer_++;
  auto socket = std::make_unique<Socket>();
  socket->owner = this;
  socket->peer = peer;
  // An IPv6 literal needs brackets in a URL.
  const std::string where = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  const std::string url = "ws://" + where + ":" + std::to_string(port) + "/";
  EmscriptenWebSocketCreateAttributes attributes;
  emscripten_websocket_init_create_attributes(&attributes);
  attributes.url = url.c_str();
  attributes.protocols = nullptr;
  attributes.createOnMainThread = EM_TRUE;
  const EMSCRIPTEN_WEBSOCKET_T handle = emscripten_websocket_new(&attributes);
  if (handle <= 0) {
    // No entry is stored for this id, so Send on it returns false.
    inbox_.push_back(
        Pending{TransportEvent::Kind::Disconnected, peer, Channel::Reliable, DisconnectCause::Unreachable, {}});
    return peer;
  }
  socket->handle = handle;
  // Moving the unique_ptr into the map leaves the Socket where it is, so this pointer holds until
  // Close.
  Socket* raw = socket.get();
  sockets_[peer] = std::move(socket);
  emscripten_websocket_set_onopen_callback(handle, raw, &BrowserSocketEvents::Opened);
  emscripten_websocket_set_onmessage_callback(handle, raw, &BrowserSocketEvents::Message);
  emscripten_websocket_set_onclose_callback(handle, raw, &BrowserSocketEvents::Closed);
  emscripten_websocket_set_onerror_callback(handle, raw, &BrowserSocketEvents::Failed);
  return peer;
}

// Refuses until Opened has run. The channel travels as a leading byte: 3 bytes sent unreliably go
// out as 4, the first being 1.
bool BrowserWebSocketTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> data) {
  auto it = sockets_.find(peer);
  if (it == sockets_.end() || !it->second->open) return false;
  std::vector<uint8_t> framed;
  framed.reserve(data.size() + 1);
  framed.push_back(channel == Channel::Reliable ? 0 : 1);
  framed.insert(framed.end(), data.begin(), data.end());
  return emscripten_websocket_send_binary(it->second->handle, framed.data(), framed.size()) ==
         EMSCRIPTEN_RESULT_SUCCESS;
}

void BrowserWebSocketTransport::Disconnect(PeerId peer) {
  // Events still queued for this peer go too, so the next Poll cannot report a peer the caller has
  // already given up.
  std::erase_if(inbox_, [peer](const Pending& p) { return p.peer == peer; });
  auto it = sockets_.find(peer);
  if (it != sockets_.end()) Close(*it->second);
}

void BrowserWebSocketTransport::Poll(std::vector<TransportEvent>& events) {
  delivered_.clear();
  // The swapped-out events stay in delivered_ until the next Poll, so whatever their views refer
  // to outlives this call, while new arrivals go to inbox_.
  delivered_.swap(inbox_);
  for (const Pending& p : delivered_) events.push_back(p.View());
}

}  // namespace engine::net
