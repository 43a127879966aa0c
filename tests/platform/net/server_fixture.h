#pragma once
// What the loopback tests against a real zorp-server share: raw ENet hosts bound to a chosen
// loopback address (so "another address" is 127.0.0.2 and up), which may speak the protocol or
// not and may read what they are sent or never read it, and a fixture owning the server process.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/net/client/session_client.h"
#include "platform/net/transport/enet_transport.h"
#include "platform/net/wire/codec.h"
#include "tests/platform/net/server_process.h"

namespace engine::net::testing {

inline void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

// An ENet host that speaks no protocol of ours: it connects, sends raw packets, or goes quiet.
class RawHost {
 public:
  RawHost(const char* bindAddress, size_t peers) {
    EnetTransport::Client();  // makes sure ENet is initialised
    ENetAddress address{};
    enet_address_set_host_ip(&address, bindAddress);
    address.port = 0;
    host_ = enet_host_create(&address, peers, 2, 0, 0);
  }
  ~RawHost() {
    if (host_) enet_host_destroy(host_);
  }
  bool ok() const { return host_ != nullptr; }
  ENetPeer* Connect(uint16_t port) {
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port;
    return enet_host_connect(host_, &server, 2, 0);
  }
  // Puts queued commands on the wire without reading any answer.
  void Flush() { enet_host_flush(host_); }
  // Queues one protocol message on a connection (Flush or Pump puts it on the wire).
  void Send(ENetPeer* peer, const Message& message, Channel channel = Channel::Reliable) {
    const std::vector<uint8_t> bytes = Encode(message);
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer, static_cast<uint8_t>(channel), packet) != 0) enet_packet_destroy(packet);
  }
  // Services the host for about `seconds`, counting connections made and lost, and keeping what
  // each connection was sent (decoded) in `inbox`.
  void Pump(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      ENetEvent event;
      while (enet_host_service(host_, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) ++connected;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
          ++disconnected;
          closed[event.peer] = true;
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          DecodeResult r = Decode(std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
          if (r.message) inbox[event.peer].push_back(std::move(*r.message));
          enet_packet_destroy(event.packet);
        }
      }
    } while (std::chrono::steady_clock::now() < end);
  }
  // Pumps until `done` or about `seconds` passed.
  bool PumpUntil(double seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) Pump(0.002);
    return done();
  }
  template <class T>
  std::vector<T> All(ENetPeer* peer) {
    std::vector<T> found;
    for (auto& m : inbox[peer])
      if (auto* t = std::get_if<T>(&m)) found.push_back(*t);
    return found;
  }
  int connected = 0, disconnected = 0;
  std::map<ENetPeer*, std::vector<Message>> inbox;
  std::map<ENetPeer*, bool> closed;

 private:
  ENetHost* host_ = nullptr;
};

class ServerProcess : public ::testing::Test {
 protected:
  ~ServerProcess() override {
    if (pid > 0) StopServerProcess(pid);
  }
  // A failed case shows what the server logged, the only account of why it dropped someone.
  void TearDown() override {
    if (!HasFailure() || pid <= 0) return;
    for (const auto& line : ServerLog(pid)) std::printf("server: %s\n", line.c_str());
  }
  void StartServer(const std::vector<std::string>& args = {}) {
    for (int tries = 0; tries < 5 && pid <= 0; ++tries) {
      port = FreeUdpPort();
      pid = StartServerProcess(port, args);
    }
    ASSERT_GT(pid, 0);
  }
  // One lobby join by a fresh client; the answer, or Error when none came.
  ShutdownReason JoinLobby() {
    SteadyClock clock;
    SessionClient client(EnetTransport::Client(), clock, "127.0.0.1", port);
    std::optional<ShutdownReason> answer;
    client.JoinLobby(JoinLobbyMsg{"", "t"}, [&](ShutdownReason r) { answer = r; });
    std::deque<Message> inbox;
    // The client gives up by itself after its connect timeout; the count only bounds the loop.
    for (int i = 0; i < 10000 && !answer; ++i) {
      client.Poll(inbox);
      Nap();
    }
    return answer.value_or(ShutdownReason::Error);
  }
  // A client that has joined the named session (null when it could not).
  std::unique_ptr<SessionClient> StartIn(const std::string& name) {
    auto client = std::make_unique<SessionClient>(EnetTransport::Client(), clock, "127.0.0.1", port);
    std::optional<ShutdownReason> answer;
    StartSessionMsg start;
    start.appVersion = "t";
    start.sessionName = name;
    client->Start(start, [&](ShutdownReason r) { answer = r; });
    std::deque<Message> inbox;
    for (int i = 0; i < 10000 && !answer; ++i) {
      client->Poll(inbox);
      Nap();
    }
    if (answer != ShutdownReason::Ok) return nullptr;
    return client;
  }
  bool Logged(const std::string& fragment) { return LoggedTimes(fragment) > 0; }
  int LoggedTimes(const std::string& fragment) {
    int n = 0;
    for (const auto& line : ServerLog(pid))
      if (line.find(fragment) != std::string::npos) ++n;
    return n;
  }

  SteadyClock clock;
  int pid = 0;
  uint16_t port = 0;
};

}  // namespace engine::net::testing
