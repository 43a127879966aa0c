#include "platform/net/transport/enet_transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace engine::net {
namespace {

constexpr size_t kChannelCount = 2;
// Sent with a deliberate close, so the other side can tell it from a timeout (which carries 0).
constexpr uint32_t kCloseCode = 1;
constexpr uint32_t kHandshakeSweepMs = 250;
// A listening host's socket buffers: a loaded service thread that misses a few milliseconds must
// not lose the datagrams of thousands of peers meanwhile (the kernel caps this at its maximum).
constexpr int kListenSocketBufferBytes = 4 << 20;
// ENet reads at most 256 datagrams per service call: a Poll takes up to 16 such batches, so a
// flood cannot keep it reading (and holding packets) forever; the rest waits for the next one.
constexpr int kMaxServiceCallsPerPoll = 16;

bool InitialiseOnce() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}

PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

std::unique_ptr<EnetTransport> EnetTransport::Listen(const std::string& host, uint16_t port, size_t maxPeers,
                                                     EnetOptions options) {
  if (!InitialiseOnce()) return nullptr;
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) return nullptr;
  address.port = port;
  ENetHost* h = enet_host_create(&address, maxPeers, kChannelCount, 0, 0);
  if (!h) return nullptr;
  // ENet would otherwise gather packets of up to 32 MiB per peer before the protocol's check.
  h->maximumPacketSize = kMaxMessageBytes;
  h->maximumWaitingData = options.maxWaitingBytes;
  enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, kListenSocketBufferBytes);
  enet_socket_set_option(h->socket, ENET_SOCKOPT_SNDBUF, kListenSocketBufferBytes);
  if (options.maxPeersPerAddress > 0) h->duplicatePeers = options.maxPeersPerAddress;
  auto transport = std::unique_ptr<EnetTransport>(new EnetTransport(h, options, true));
  transport->LimitHandshakes();
  return transport;
}

std::unique_ptr<EnetTransport> EnetTransport::Client(EnetOptions options) {
  if (!InitialiseOnce()) return nullptr;
  ENetHost* h = enet_host_create(nullptr, 4, kChannelCount, 0, 0);
  if (!h) return nullptr;
  h->maximumPacketSize = kMaxMessageBytes;
  return std::unique_ptr<EnetTransport>(new EnetTransport(h, options, false));
}

void EnetTransport::LimitHandshakes() {
  lastHandshakeSweep_ = host_->serviceTime;
  const uint32_t limit = options_.handshakeTimeoutMs;
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* peer = &host_->peers[i];
    // Tracked peers (connected, or connecting out) keep their own timeouts.
    if (peer->data == nullptr && peer->timeoutMaximum != limit) enet_peer_timeout(peer, 0, limit, limit);
  }
}

EnetTransport::~EnetTransport() {
  Release(delivered_);
  Release(heldPackets_);
  // Tell connected peers at once so they do not wait for a timeout.
  for (auto& [id, entry] : peers_) enet_peer_disconnect_now(entry.peer, kCloseCode);
  enet_host_flush(host_);
  enet_host_destroy(host_);
}

PeerId EnetTransport::Track(ENetPeer* peer) {
  const PeerId id = nextPeer_++;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  enet_peer_timeout(peer, 0, options_.timeoutMinimumMs, options_.timeoutMaximumMs);
  peers_[id] = PeerEntry{peer, false};
  return id;
}

PeerId EnetTransport::Connect(const std::string& host, uint16_t port) {
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) {
    // Reported like any unreachable address: a Disconnected event on the next Poll.
    unresolved_.push_back(nextPeer_);
    return nextPeer_++;
  }
  address.port = port;
  ENetPeer* peer = enet_host_connect(host_, &address, kChannelCount, 0);
  if (!peer) {
    unresolved_.push_back(nextPeer_);
    return nextPeer_++;
  }
  unsent_ = true;
  return Track(peer);
}

bool EnetTransport::Send(PeerId id, Channel channel, std::span<const uint8_t> data) {
  auto it = peers_.find(id);
  if (it == peers_.end() || !it->second.connected) return false;
  const uint32_t flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
  if (!packet) return false;
  if (enet_peer_send(it->second.peer, static_cast<uint8_t>(channel), packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  unsent_ = true;
  return true;
}

void EnetTransport::Disconnect(PeerId id) {
  std::erase(unresolved_, id);
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  it->second.peer->data = nullptr;
  // Queued reliable packets go out first; the peer learns of the close right after them.
  enet_peer_disconnect_later(it->second.peer, kCloseCode);
  unsent_ = true;
  peers_.erase(it);
}

void EnetTransport::Release(std::vector<ENetPacket*>& packets) {
  for (ENetPacket* packet : packets) enet_packet_destroy(packet);
  packets.clear();
}

void EnetTransport::Poll(std::vector<TransportEvent>& events) {
  Release(delivered_);
  // Peers whose address did not resolve are reported unreachable.
  for (PeerId id : unresolved_) {
    TransportEvent e;
    e.kind = TransportEvent::Kind::Disconnected;
    e.peer = id;
    e.cause = DisconnectCause::Unreachable;
    events.push_back(std::move(e));
  }
  unresolved_.clear();
  for (auto& e : held_) events.push_back(std::move(e));
  held_.clear();
  delivered_.swap(heldPackets_);
  // What is waiting is read, so a loaded service handles its backlog in one turn. Each service
  // call walks every peer slot of the host twice and one more ends a plain loop empty-handed, so
  // the socket is asked instead whether anything is left.
  ENetEvent event;
  for (int call = 0; call < kMaxServiceCallsPerPoll; ++call) {
    const int got = enet_host_service(host_, &event, 0);
    if (got == 0) unsent_ = false;  // the call ran to its end: what was queued, acks included, went out
    if (got <= 0) break;
    // A connection or timeout may be reported before the call has sent anything.
    if (event.type != ENET_EVENT_TYPE_RECEIVE) unsent_ = true;
    Translate(event, events, delivered_);
    while (enet_host_check_events(host_, &event) > 0) Translate(event, events, delivered_);
    enet_uint32 waiting = ENET_SOCKET_WAIT_RECEIVE;
    if (enet_socket_wait(host_->socket, &waiting, 0) != 0 || !(waiting & ENET_SOCKET_WAIT_RECEIVE)) break;
  }
  if (listening_ && host_->serviceTime - lastHandshakeSweep_ >= kHandshakeSweepMs) LimitHandshakes();
  Flush();
}

void EnetTransport::Translate(const ENetEvent& event, std::vector<TransportEvent>& events,
                              std::vector<ENetPacket*>& packets) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      PeerId id = IdOf(event.peer);
      if (id == kNoPeer) id = Track(event.peer);  // an incoming connection
      peers_[id].connected = true;
      TransportEvent e;
      e.kind = TransportEvent::Kind::Connected;
      e.peer = id;
      events.push_back(std::move(e));
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const PeerId id = IdOf(event.peer);
      if (id != kNoPeer && peers_.count(id)) {
        TransportEvent e;
        e.kind = TransportEvent::Kind::Received;
        e.peer = id;
        e.channel = event.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
        e.data = std::span<const uint8_t>(event.packet->data, event.packet->dataLength);
        events.push_back(e);
        packets.push_back(event.packet);
      } else {
        enet_packet_destroy(event.packet);
      }
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const PeerId id = IdOf(event.peer);
      auto it = peers_.find(id);
      if (id == kNoPeer || it == peers_.end()) break;  // closed from this side
      TransportEvent e;
      e.kind = TransportEvent::Kind::Disconnected;
      e.peer = id;
      // A peer that never connected was unreachable.
      e.cause = it->second.connected ? (event.data == kCloseCode ? DisconnectCause::Closed : DisconnectCause::Timeout)
                                     : DisconnectCause::Unreachable;
      event.peer->data = nullptr;
      peers_.erase(it);
      events.push_back(std::move(e));
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

void EnetTransport::DisconnectAndWait(PeerId id, uint32_t maxWaitMs) {
  std::erase(unresolved_, id);
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  ENetPeer* peer = it->second.peer;
  peers_.erase(it);
  peer->data = nullptr;
  enet_peer_disconnect_later(peer, kCloseCode);
  const uint32_t start = enet_time_get();
  ENetEvent event;
  // ENet resets the peer once the other side confirms (or at once when it never connected).
  while (peer->state != ENET_PEER_STATE_DISCONNECTED && enet_time_get() - start < maxWaitMs) {
    if (enet_host_service(host_, &event, 1) > 0) Translate(event, held_, heldPackets_);
  }
  if (peer->state != ENET_PEER_STATE_DISCONNECTED) {
    enet_peer_disconnect_now(peer, kCloseCode);  // one unreliable notice, then let go
    enet_host_flush(host_);
  }
}

void EnetTransport::Flush() {
  // A flush walks every peer slot: none when nothing was queued since the last one.
  if (!unsent_) return;
  enet_host_flush(host_);
  unsent_ = false;
}

EnetTransport::Traffic EnetTransport::traffic() const {
  return {host_->totalSentPackets, host_->totalSentData, host_->totalReceivedPackets, host_->totalReceivedData};
}

void EnetTransport::WaitForTraffic(uint32_t milliseconds) {
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
  enet_socket_wait(host_->socket, &condition, milliseconds);
}

int EnetTransport::WaitHandle() const { return static_cast<int>(host_->socket); }

uint32_t EnetTransport::RoundTripMs(PeerId id) const {
  auto it = peers_.find(id);
  return it == peers_.end() ? 0 : it->second.peer->roundTripTime;
}

}  // namespace engine::net
