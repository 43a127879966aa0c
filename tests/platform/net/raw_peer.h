#pragma once
// A peer that speaks the protocol directly to an in-process service over the simulated network.
#include <memory>
#include <vector>

#include "platform/net/transport/sim_transport.h"
#include "platform/net/wire/codec.h"

namespace engine::net {

class RawPeer {
 public:
  explicit RawPeer(SimNetwork& network, uint16_t port = 1) : endpoint_(network.CreateEndpoint()) {
    peer_ = endpoint_->Connect("service", port);
  }
  void Send(const Message& m, Channel channel = Channel::Reliable) { SendBytes(Encode(m), channel); }
  void SendBytes(const std::vector<uint8_t>& bytes, Channel channel = Channel::Reliable) {
    endpoint_->Send(peer_, channel, bytes);
  }
  // Everything received since the last call.
  std::vector<Message> Receive() {
    std::vector<TransportEvent> events;
    endpoint_->Poll(events);
    std::vector<Message> out;
    for (auto& e : events) {
      if (e.kind == TransportEvent::Kind::Disconnected) closed_ = true;
      if (e.kind != TransportEvent::Kind::Received) continue;
      if (auto r = Decode(e.data); r.message) out.push_back(std::move(*r.message));
      else ++undecodable_;
    }
    inbox_.insert(inbox_.end(), out.begin(), out.end());
    return out;
  }
  // Forgets what arrived so far: a case that follows checks only its own messages.
  void Clear() {
    Receive();
    inbox_.clear();
  }
  // Everything of type T received since the start or the last Clear().
  template <class T>
  std::vector<T> All() {
    Receive();
    std::vector<T> found;
    for (auto& m : inbox_)
      if (auto* t = std::get_if<T>(&m)) found.push_back(*t);
    return found;
  }
  bool closed() {
    Receive();
    return closed_;
  }
  int undecodable() {
    Receive();
    return undecodable_;
  }

 private:
  std::unique_ptr<SimTransport> endpoint_;
  PeerId peer_;
  std::vector<Message> inbox_;
  bool closed_ = false;
  int undecodable_ = 0;
};

}  // namespace engine::net
