#pragma once
// The UDP transport: ENet with two channels (0 reliable ordered, 1 unreliable sequenced).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/transport/transport.h"
#include "platform/net/wire/messages.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;
struct _ENetPacket;

namespace engine::net {

struct EnetOptions {
  uint32_t timeoutMinimumMs = 3000;  // a silent peer is dropped between these two bounds
  uint32_t timeoutMaximumMs = 5000;
  // Listening hosts: a connection whose handshake is not complete by then is dropped, so
  // half-open connections cannot hold every slot.
  uint32_t handshakeTimeoutMs = 3000;
  size_t maxPeersPerAddress = 0;  // listening hosts; 0: no limit
  // Listening hosts: bytes a peer may have received and not yet handed over; past it ENet stops
  // acknowledging, so the sender waits. No single packet is larger than one message.
  size_t maxWaitingBytes = kMaxMessageBytes;
  // Bytes sent to one peer that may be queued or unacknowledged at once; past it Send fails, so a
  // peer that never reads cannot make the host hold its traffic without bound. 0: no limit.
  size_t maxQueuedBytes = 0;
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
  size_t QueuedBytes(PeerId peer) const override;
  std::string RemoteAddress(PeerId peer) const override;
  void Disconnect(PeerId peer) override;
  void DisconnectAndWait(PeerId peer, uint32_t maxWaitMs) override;
  void Poll(std::vector<TransportEvent>& events) override;
  void WaitForTraffic(uint32_t milliseconds) override;
  int WaitHandle() const override;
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
  EnetTransport(_ENetHost* host, EnetOptions options, bool listening);
  PeerId Track(_ENetPeer* peer);
  // Received packets are handed out as they are, not copied: `packets` keeps them until they
  // may go.
  void Translate(const _ENetEvent& event, std::vector<TransportEvent>& events, std::vector<_ENetPacket*>& packets);
  void Release(std::vector<_ENetPacket*>& packets);
  // Gives every connection still in its handshake the short handshake timeout. ENet resets a
  // freed slot to its own 30-second default, so this runs again now and then.
  void LimitHandshakes();
  // Closes the connections whose datagrams announced packets larger than the host takes (ENet
  // drops those fragments without a word) and reports them as Refused.
  void CloseOversizedSenders(std::vector<TransportEvent>& events);
  // True when some peer slot is in use (connected, or in a handshake or a close).
  bool AnySlotBusy();

  _ENetHost* host_;
  EnetOptions options_;
  bool listening_;
  uint32_t lastHandshakeSweep_ = 0;
  bool unsent_ = false;  // packets or closes queued since ENet last sent
  std::unordered_map<PeerId, PeerEntry> peers_;
  std::vector<PeerId> unresolved_;    // connections whose address did not resolve: reported by Poll
  std::vector<TransportEvent> held_;  // arrived while waiting for a close
  std::vector<_ENetPacket*> heldPackets_;  // the bytes of held_
  std::vector<_ENetPacket*> delivered_;    // the bytes of what the last Poll handed out
  PeerId nextPeer_ = 1;
  // Per peer slot: bytes of packets handed to ENet and not yet freed by it (sent, for unreliable
  // ones; acknowledged, for reliable ones). ENet frees a packet through its callback, so the count
  // costs nothing per peer on a turn. Sized once: packets point into it.
  std::vector<size_t> queuedBySlot_;
  // A slot gets busy only by a connection out or a datagram in: once every slot was found free,
  // the slots are not looked at again until one of those happens.
  bool knownIdle_ = false;
  uint32_t receivedWhenIdle_ = 0;
};

}  // namespace engine::net
