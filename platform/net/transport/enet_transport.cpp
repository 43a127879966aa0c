#include "platform/net/transport/enet_transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::net {
namespace {

constexpr size_t kChannelCount = 2;
// Sent with a deliberate close, so the other side can tell it from a timeout (which carries 0).
constexpr uint32_t kCloseCode = 1;
constexpr uint32_t kHandshakeSweepMs = 250;
// The longest wait while any peer slot is in use: ENet's resend and keep-alive timers run only
// inside its service calls.
constexpr uint32_t kTimerIntervalMs = 20;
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

// Peers of the host being serviced on this thread whose datagrams announced a packet larger than
// the host takes: ENet's receive hook has no user data, and a host is serviced on one thread.
thread_local std::vector<std::pair<ENetHost*, ENetPeer*>> oversizedSenders;

// The peer a datagram came from, checked the way ENet checks it (slot, address, session), so a
// forged peer id cannot get someone else closed; null when it is not a connected peer's.
ENetPeer* SenderOf(ENetHost* host, uint16_t peerId, uint8_t session) {
  if (peerId >= host->peerCount) return nullptr;
  ENetPeer* peer = &host->peers[peerId];
  if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->state == ENET_PEER_STATE_ZOMBIE) return nullptr;
  if (peer->address.host != host->receivedAddress.host || peer->address.port != host->receivedAddress.port)
    return nullptr;
  if (peer->outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID && session != peer->incomingSessionID) return nullptr;
  return peer;
}

// ENet's hook on every received datagram, before ENet reads it: walks its commands and notes a
// sender whose fragments announce a packet larger than the host's maximum. The datagram then
// goes on to ENet as usual, which discards those fragments.
int ENET_CALLBACK NoteOversizedSenders(ENetHost* host, ENetEvent*) {
  const uint8_t* data = host->receivedData;
  const size_t length = host->receivedDataLength;
  if (length < offsetof(ENetProtocolHeader, sentTime)) return 0;
  uint16_t word;
  std::memcpy(&word, data, sizeof word);
  word = ntohs(word);
  const uint16_t flags = word & ENET_PROTOCOL_HEADER_FLAG_MASK;
  if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 0;  // no compressor here: ENet drops it
  const auto session = static_cast<uint8_t>((word & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT);
  const auto peerId = static_cast<uint16_t>(word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
  size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader)
                                                             : offsetof(ENetProtocolHeader, sentTime);
  if (host->checksum) at += sizeof(enet_uint32);
  while (at + sizeof(ENetProtocolCommandHeader) <= length) {
    const uint8_t command = data[at];
    const uint8_t number = command & ENET_PROTOCOL_COMMAND_MASK;
    if (number >= ENET_PROTOCOL_COMMAND_COUNT) break;
    const size_t size = enet_protocol_command_size(command);
    if (size == 0 || at + size > length) break;
    ENetProtocol body;
    std::memcpy(&body, data + at, size);
    size_t payload = 0;
    switch (number) {
      case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: payload = ntohs(body.sendReliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: payload = ntohs(body.sendUnreliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: payload = ntohs(body.sendUnsequenced.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
        payload = ntohs(body.sendFragment.dataLength);
        if (ntohl(body.sendFragment.totalLength) > host->maximumPacketSize) {
          if (ENetPeer* peer = SenderOf(host, peerId, session)) oversizedSenders.emplace_back(host, peer);
          return 0;
        }
        break;
      default: break;
    }
    at += size + payload;
  }
  return 0;
}

// ENet frees a packet once nobody needs it: its bytes leave its peer slot's count.
void OnPacketFreed(ENetPacket* packet) { *static_cast<size_t*>(packet->userData) -= packet->dataLength; }

// ENet lowers a peer's share of unreliable packets it sends when round trips vary, and drops the
// rest before they leave; the state a session streams is the one thing that must not thin out
// just after a join. Both ends set it, and the configuration reaches the other end too.
void SendEveryUnreliablePacket(ENetPeer* peer) {
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
  peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
  peer->packetThrottleLimit = ENET_PEER_PACKET_THROTTLE_SCALE;
}

}  // namespace

EnetTransport::EnetTransport(ENetHost* host, EnetOptions options, bool listening)
    : host_(host), options_(options), listening_(listening), queuedBySlot_(host->peerCount, 0) {}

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
  h->intercept = NoteOversizedSenders;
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
  knownIdle_ = false;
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
  size_t& queued = queuedBySlot_[static_cast<size_t>(it->second.peer - host_->peers)];
  if (options_.maxQueuedBytes > 0 && queued + data.size() > options_.maxQueuedBytes) return false;
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
  if (!packet) return false;
  queued += data.size();
  packet->userData = &queued;
  packet->freeCallback = OnPacketFreed;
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
    if (got > 0) {
      // A connection or timeout may be reported before the call has sent anything.
      if (event.type != ENET_EVENT_TYPE_RECEIVE) unsent_ = true;
      Translate(event, events, delivered_);
      while (enet_host_check_events(host_, &event) > 0) Translate(event, events, delivered_);
    }
    CloseOversizedSenders(events);
    if (got <= 0) break;
    enet_uint32 waiting = ENET_SOCKET_WAIT_RECEIVE;
    if (enet_socket_wait(host_->socket, &waiting, 0) != 0 || !(waiting & ENET_SOCKET_WAIT_RECEIVE)) break;
  }
  if (listening_ && host_->serviceTime - lastHandshakeSweep_ >= kHandshakeSweepMs) LimitHandshakes();
  Flush();
}

void EnetTransport::CloseOversizedSenders(std::vector<TransportEvent>& events) {
  for (auto [host, peer] : oversizedSenders) {
    if (host != host_) continue;
    const PeerId id = IdOf(peer);
    auto it = peers_.find(id);
    if (id == kNoPeer || it == peers_.end()) continue;  // closed already, or never connected
    TransportEvent e;
    e.kind = TransportEvent::Kind::Disconnected;
    e.peer = id;
    e.cause = DisconnectCause::Refused;
    events.push_back(std::move(e));
    peer->data = nullptr;
    peers_.erase(it);
    enet_peer_disconnect_now(peer, kCloseCode);  // frees what it had gathered at once
    unsent_ = true;
  }
  oversizedSenders.clear();
}

void EnetTransport::Translate(const ENetEvent& event, std::vector<TransportEvent>& events,
                              std::vector<ENetPacket*>& packets) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      PeerId id = IdOf(event.peer);
      if (id == kNoPeer) id = Track(event.peer);  // an incoming connection
      peers_[id].connected = true;
      SendEveryUnreliablePacket(event.peer);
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

bool EnetTransport::AnySlotBusy() {
  if (host_->connectedPeers > 0) return true;
  if (knownIdle_ && host_->totalReceivedPackets == receivedWhenIdle_) return false;
  for (size_t i = 0; i < host_->peerCount; ++i)
    if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) return true;
  knownIdle_ = true;
  receivedWhenIdle_ = host_->totalReceivedPackets;
  return false;
}

void EnetTransport::WaitForTraffic(uint32_t milliseconds) {
  // ENet's timers (resends, pings, handshake and close limits) run inside its service calls:
  // with a peer slot in use the wait is short enough for them, and without one nothing is due.
  if (AnySlotBusy()) milliseconds = std::min(milliseconds, kTimerIntervalMs);
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
  enet_socket_wait(host_->socket, &condition, milliseconds);
}

int EnetTransport::WaitHandle() const { return static_cast<int>(host_->socket); }

size_t EnetTransport::QueuedBytes(PeerId id) const {
  auto it = peers_.find(id);
  return it == peers_.end() ? 0 : queuedBySlot_[static_cast<size_t>(it->second.peer - host_->peers)];
}

std::string EnetTransport::RemoteAddress(PeerId id) const {
  auto it = peers_.find(id);
  if (it == peers_.end()) return {};
  char text[64] = {};
  if (enet_address_get_host_ip(&it->second.peer->address, text, sizeof text) != 0) return {};
  return text;
}

uint32_t EnetTransport::RoundTripMs(PeerId id) const {
  auto it = peers_.find(id);
  return it == peers_.end() ? 0 : it->second.peer->roundTripTime;
}

}  // namespace engine::net
