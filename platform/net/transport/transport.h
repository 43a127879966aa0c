#pragma once
// The packet transport under the session protocol: connections to peers, with one reliable
// ordered channel and one unreliable channel. ENet carries it between processes; the simulated
// transport carries it inside one process for tests.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

using PeerId = uint32_t;
inline constexpr PeerId kNoPeer = 0;

enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };

enum class DisconnectCause : uint8_t {
  Closed,       // the other side (or this side) closed the connection
  Timeout,      // the other side stopped answering
  Unreachable,  // a connection attempt found nobody listening
  Refused,      // the transport refused what the peer sent (a packet larger than it takes) and closed it
};

struct TransportEvent {
  enum class Kind : uint8_t { Connected, Disconnected, Received };
  Kind kind = Kind::Received;
  PeerId peer = kNoPeer;
  Channel channel = Channel::Reliable;
  DisconnectCause cause = DisconnectCause::Closed;
  // A received packet's bytes, held by the transport until its next Poll: read them (or copy
  // them) before polling again.
  std::span<const uint8_t> data;
};

// An event a transport holds between polls, with its own copy of the bytes; View() is what Poll
// hands out, its data showing those bytes.
struct HeldEvent {
  TransportEvent::Kind kind = TransportEvent::Kind::Received;
  PeerId peer = kNoPeer;
  Channel channel = Channel::Reliable;
  DisconnectCause cause = DisconnectCause::Closed;
  std::vector<uint8_t> bytes;

  TransportEvent View() const { return {kind, peer, channel, cause, bytes}; }
};

class Transport {
 public:
  virtual ~Transport() = default;

  // Starts a connection to a listening endpoint. A Connected or Disconnected(Unreachable) event
  // for the returned peer follows from a later Poll.
  virtual PeerId Connect(const std::string& host, uint16_t port) = 0;
  // Queues a packet; false when the peer is unknown or the packet cannot be queued (a transport
  // may cap what one peer has queued and not yet acknowledged: past it, sends fail).
  virtual bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) = 0;
  // Bytes sent to `peer` that are still queued or unacknowledged (0 when the transport does not count).
  virtual size_t QueuedBytes(PeerId /*peer*/) const { return 0; }
  // The peer's IP address as text, for limits per address (empty when the transport has none).
  virtual std::string RemoteAddress(PeerId /*peer*/) const { return {}; }
  // Closes a connection; no event follows for that peer on this side.
  virtual void Disconnect(PeerId peer) = 0;
  // Closes a connection the way a leaving client should: what is queued goes out first, the
  // other side's confirmation is awaited for at most `maxWaitMs`, then the close is forced. No
  // event follows for that peer; others' events wait for the next Poll.
  virtual void DisconnectAndWait(PeerId peer, uint32_t /*maxWaitMs*/) { Disconnect(peer); }
  // Pushes queued packets out and appends what arrived since the last call. The packets handed
  // out by the previous call are let go here.
  virtual void Poll(std::vector<TransportEvent>& events) = 0;
  // Sleeps until traffic arrives or `milliseconds` pass, or sooner when the transport's own timers
  // (resends, keep-alives) are due; a service loop waits here instead of sleeping blindly, so a
  // packet is handled the moment it lands.
  virtual void WaitForTraffic(uint32_t /*milliseconds*/) {}
  // A descriptor that turns readable when traffic waits, so one thread can sleep on several
  // transports at once (see CombinedTransport); -1 when the transport has none.
  virtual int WaitHandle() const { return -1; }
  // Puts queued packets on the wire now rather than at the next Poll.
  virtual void Flush() {}
};

}  // namespace engine::net
