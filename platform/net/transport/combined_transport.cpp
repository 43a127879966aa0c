/*
 * Presents several transports as one by folding the part's index into each peer id. Calls about a
 * peer go through PartOf, which splits the id again and picks the part, and Poll renumbers each
 * part's events with Outer on the way up. The ids depend on the number and order of parts, which
 * stay fixed after construction.
 */
#include "platform/net/transport/combined_transport.h"

#include <poll.h>

#include <algorithm>

namespace engine::net {

CombinedTransport::CombinedTransport(std::vector<Transport*> parts) : parts_(std::move(parts)) {}

// Gives inner * count + part: with two parts, inner id 3 of part 1 becomes 7, and PartOf gets back
// 7 / 2 = 3 and 7 % 2 = 1. kNoPeer passes through unchanged, so a failed Connect still reads as
// one.
PeerId CombinedTransport::Outer(size_t part, PeerId inner) const {
  return inner == kNoPeer ? kNoPeer : static_cast<PeerId>(inner * parts_.size() + part);
}

// Returns null for kNoPeer or when there are no parts, leaving inner untouched; callers then do
// nothing or return false, zero or an empty string.
Transport* CombinedTransport::PartOf(PeerId outer, PeerId& inner) const {
  if (outer == kNoPeer || parts_.empty()) return nullptr;
  inner = static_cast<PeerId>(outer / parts_.size());
  return parts_[outer % parts_.size()];
}

PeerId CombinedTransport::Connect(const std::string& host, uint16_t port) {
  return parts_.empty() ? kNoPeer : Outer(0, parts_[0]->Connect(host, port));
}

bool CombinedTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> data) {
  PeerId inner = kNoPeer;
  Transport* part = PartOf(peer, inner);
  return part && part->Send(inner, channel, data);
}

size_t CombinedTransport::QueuedBytes(PeerId peer) const {
  PeerId inner = kNoPeer;
  const Transport* part = PartOf(peer, inner);
  return part ? part->QueuedBytes(inner) : 0;
}

std::string CombinedTransport::RemoteAddress(PeerId peer) const {
  PeerId inner = kNoPeer;
  const Transport* part = PartOf(peer, inner);
  return part ? part->RemoteAddress(inner) : std::string();
}

void CombinedTransport::Disconnect(PeerId peer) {
  PeerId inner = kNoPeer;
  if (Transport* part = PartOf(peer, inner)) part->Disconnect(inner);
}

void CombinedTransport::DisconnectAndWait(PeerId peer, uint32_t maxWaitMs) {
  PeerId inner = kNoPeer;
  if (Transport* part = PartOf(peer, inner)) part->DisconnectAndWait(inner, maxWaitMs);
}

void CombinedTransport::Poll(std::vector<TransportEvent>& events) {
  for (size_t i = 0; i < parts_.size(); ++i) {
    // Each part fills an emptied scratch_, so only its own events are renumbered, not those
    // already in the caller's vector.
    scratch_.clear();
    parts_[i]->Poll(scratch_);
    for (TransportEvent& e : scratch_) {
      e.peer = Outer(i, e.peer);
      events.push_back(e);
    }
  }
}

void CombinedTransport::WaitForTraffic(uint32_t milliseconds) {
  std::vector<pollfd> handles;
  for (Transport* part : parts_)
    if (const int handle = part->WaitHandle(); handle >= 0) handles.push_back(pollfd{handle, POLLIN, 0});
  const bool everyPartHasOne = handles.size() == parts_.size();
  // One part without a handle caps the sleep at 1 ms: a 20 ms wait returns after at most about 1,
  // and the caller has to poll and wait again. A wait of 0 stays 0.
  const int slice = everyPartHasOne ? static_cast<int>(milliseconds) : std::min<int>(1, static_cast<int>(milliseconds));
  ::poll(handles.data(), handles.size(), slice);
}

void CombinedTransport::Flush() {
  for (Transport* part : parts_) part->Flush();
}

}  // namespace engine::net
