/*
 * Delivers packets between endpoints in one process: each gets a due time and waits in the
 * receiver's inbox until that endpoint polls at or after it. Send hands a copy to Route, which
 * applies blackholing, loss and jitter; Connect, Disconnect and the destructor queue their events
 * directly, so random loss never touches those. The network keeps plain pointers to its endpoints,
 * which unregister themselves when destroyed. Nothing here locks, so a network and its endpoints
 * belong on one thread.
 */
#include "platform/net/transport/sim_transport.h"

#include <algorithm>

namespace engine::net {

SimNetwork::SimNetwork(const engine::Clock& clock, uint64_t seed) : clock_(clock), rng_(seed) {}

SimNetwork::~SimNetwork() = default;

std::unique_ptr<SimTransport> SimNetwork::CreateEndpoint(const std::string& listenAddress) {
  std::unique_ptr<SimTransport> endpoint(new SimTransport(*this));
  endpoints_.push_back(endpoint.get());
  // The caller owns the endpoint. A later one with the same address takes over the entry, and one
  // without an address can only connect out.
  if (!listenAddress.empty()) listeners_[listenAddress] = endpoint.get();
  return endpoint;
}

double SimNetwork::NextUnit() {
  // splitmix64: fully specified, so a seed means the same draws on every platform.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly; divided by 2^53 the largest result is still below 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void SimNetwork::Queue(SimTransport* to, PeerId toPeer, TransportEvent event, double deliverAt,
                       std::vector<uint8_t> bytes) {
  event.peer = toPeer;
  // The running number breaks ties, so events due at the same moment arrive in the order they were
  // queued.
  to->inbound_.push_back({deliverAt, nextOrder_++, event, std::move(bytes)});
}

void SimNetwork::Route(SimTransport* from, PeerId fromPeer, Channel channel, std::vector<uint8_t> data) {
  auto it = from->links_.find(fromPeer);
  if (it == from->links_.end()) return;
  SimTransport::Link& link = it->second;
  ++packetsSent_;
  bytesSent_ += data.size();
  ++from->traffic_.packetsSent;
  from->traffic_.bytesSent += data.size();
  if (from->blackholed_ || !link.remote || link.remote->blackholed_) {
    ++packetsLost_;
    return;
  }
  // Jitter takes a draw even when it is zero, but loss takes one only when set, so switching loss
  // on shifts every later draw of the same seed.
  double delay = conditions_.latency + conditions_.jitter * NextUnit();
  const bool lost = conditions_.loss > 0.0 && NextUnit() < conditions_.loss;
  if (channel == Channel::Unreliable && lost) {
    ++packetsLost_;
    return;
  }
  // With latency 0.1 and no jitter, a lost reliable packet takes 0.1 + 0.25 = 0.35 seconds.
  if (lost) delay += 2.0 * conditions_.latency + 0.05;  // a reliable packet is resent
  double deliverAt = Now() + delay;
  if (channel == Channel::Reliable) {
    // If the previous packet is due at 1.30 and this one drew 1.25, it moves to 1.30 and the queue
    // number keeps it second.
    deliverAt = std::max(deliverAt, link.lastReliableAt);
    link.lastReliableAt = deliverAt;
  }
  TransportEvent event;
  event.kind = TransportEvent::Kind::Received;
  event.channel = channel;
  Queue(link.remote, link.remotePeer, event, deliverAt, std::move(data));
}

void SimNetwork::Unregister(SimTransport* endpoint) {
  std::erase(endpoints_, endpoint);
  // Nobody may route into a destroyed endpoint, whatever state their link is in.
  for (SimTransport* other : endpoints_)
    for (auto& [peer, link] : other->links_)
      if (link.remote == endpoint) link.remote = nullptr;
  std::erase_if(listeners_, [&](const auto& entry) { return entry.second == endpoint; });
}

SimTransport::~SimTransport() {
  for (auto& [peer, link] : links_) {
    if (!link.remote || blackholed_) continue;
    TransportEvent event;
    event.kind = TransportEvent::Kind::Disconnected;
    event.cause = DisconnectCause::Closed;
    network_.Queue(link.remote, link.remotePeer, std::move(event), network_.Now() + network_.conditions_.latency);
  }
  network_.Unregister(this);
}

PeerId SimTransport::Connect(const std::string& host, uint16_t port) {
  const PeerId peer = nextPeer_++;
  // The link must exist even for a failed connect, because Poll drops events whose peer has no
  // link.
  Link& link = links_[peer];
  auto it = network_.listeners_.find(host + ":" + std::to_string(port));
  const double now = network_.Now();
  const double latency = network_.conditions_.latency;
  if (it == network_.listeners_.end() || it->second == this || it->second->blackholed_ || blackholed_) {
    TransportEvent event;
    event.kind = TransportEvent::Kind::Disconnected;
    event.cause = DisconnectCause::Unreachable;
    network_.Queue(this, peer, std::move(event), now + 2 * latency);
    return peer;  // the closed link stays until its Unreachable event is delivered
  }
  SimTransport* server = it->second;
  const PeerId serverPeer = server->Accept(this, peer);
  // The link opens at once, so Send works before the Connected event has been polled.
  link.remote = server;
  link.remotePeer = serverPeer;
  link.open = true;
  TransportEvent toServer;
  toServer.kind = TransportEvent::Kind::Connected;
  network_.Queue(server, serverPeer, std::move(toServer), now + latency);
  TransportEvent toClient;
  toClient.kind = TransportEvent::Kind::Connected;
  network_.Queue(this, peer, std::move(toClient), now + 2 * latency);
  return peer;
}

PeerId SimTransport::Accept(SimTransport* remote, PeerId remotePeer) {
  const PeerId peer = nextPeer_++;
  links_[peer] = Link{remote, remotePeer, 0.0, true};
  return peer;
}

bool SimTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> data) {
  auto it = links_.find(peer);
  if (it == links_.end() || !it->second.open) return false;
  network_.Route(this, peer, channel, std::vector<uint8_t>(data.begin(), data.end()));
  return true;
}

void SimTransport::Disconnect(PeerId peer) {
  auto it = links_.find(peer);
  if (it == links_.end()) return;
  // Copied because erasing the entry would leave a reference dangling.
  Link link = it->second;
  links_.erase(it);
  if (!link.open || !link.remote || blackholed_ || link.remote->blackholed_) return;
  TransportEvent event;
  event.kind = TransportEvent::Kind::Disconnected;
  event.cause = DisconnectCause::Closed;
  // Behind anything already sent on the reliable channel, as a graceful close would be.
  const double at = std::max(network_.Now() + network_.conditions_.latency, link.lastReliableAt);
  network_.Queue(link.remote, link.remotePeer, std::move(event), at);
}

void SimTransport::Poll(std::vector<TransportEvent>& events) {
  // Ends the life of the spans handed out by the previous Poll.
  delivered_.clear();
  const double now = network_.Now();
  std::vector<SimNetwork::Packet> due;
  std::erase_if(inbound_, [&](SimNetwork::Packet& p) {
    if (p.deliverAt > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.deliverAt != b.deliverAt ? a.deliverAt < b.deliverAt : a.order < b.order;
  });
  for (auto& packet : due) {
    auto it = links_.find(packet.event.peer);
    if (it == links_.end()) continue;  // closed on this side meanwhile
    if (blackholed_) continue;
    // Erased on delivery, so Send to this peer fails from here on.
    if (packet.event.kind == TransportEvent::Kind::Disconnected) links_.erase(it);
    if (packet.event.kind == TransportEvent::Kind::Received) {
      ++traffic_.packetsReceived;
      traffic_.bytesReceived += packet.bytes.size();
    }
    delivered_.push_back(std::move(packet.bytes));
    // The span stays valid as delivered_ grows: moving the inner vectors keeps their buffers in
    // place.
    packet.event.data = delivered_.back();
    events.push_back(packet.event);
  }
}

}  // namespace engine::net
