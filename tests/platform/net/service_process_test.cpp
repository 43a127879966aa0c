// A real zorp-server process over ENet on loopback, met by raw ENet hosts and by SessionClients:
// the limits that live in the transport (packet sizes, handshakes, peers per address) and the
// client's close path. Waits are bounded and generous; nothing here measures speed.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/net/client/session_client.h"
#include "platform/net/transport/enet_transport.h"
#include "tests/platform/net/server_process.h"

namespace engine::net::testing {
namespace {

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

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
  // Services the host for about `seconds`, counting connections made and lost.
  void Pump(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      ENetEvent event;
      while (enet_host_service(host_, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) ++connected;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) ++disconnected;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      }
    }
  }
  int connected = 0, disconnected = 0;

 private:
  ENetHost* host_ = nullptr;
};

class ServerProcess : public ::testing::Test {
 protected:
  ~ServerProcess() override {
    if (pid > 0) StopServerProcess(pid);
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
  bool Logged(const std::string& fragment) {
    for (const auto& line : ServerLog(pid))
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  SteadyClock clock;
  int pid = 0;
  uint16_t port = 0;
};

TEST_F(ServerProcess, PacketsLargerThanAMessageAreNeverGathered) {
  StartServer();
  std::vector<std::unique_ptr<RawHost>> senders;
  std::vector<ENetPeer*> peers;
  for (int i = 0; i < 4; ++i) {
    senders.push_back(std::make_unique<RawHost>("127.0.0.1", 1));
    ASSERT_TRUE(senders.back()->ok());
    peers.push_back(senders.back()->Connect(port));
  }
  auto pumpAll = [&](int rounds, const std::function<bool()>& done) {
    for (int i = 0; i < rounds && !done(); ++i)
      for (auto& s : senders) s->Pump(0.002);
  };
  auto connected = [&] {
    int n = 0;
    for (auto& s : senders) n += s->connected;
    return n;
  };
  pumpAll(1000, [&] { return connected() == 4; });
  ASSERT_EQ(connected(), 4);
  const long before = ServerPeakMemoryKb(pid);
  ASSERT_GT(before, 0);
  constexpr size_t kHuge = 4u << 20;
  for (ENetPeer* peer : peers) {
    ENetPacket* packet = enet_packet_create(nullptr, kHuge, ENET_PACKET_FLAG_RELIABLE);
    std::memset(packet->data, 0xAB, kHuge);
    ASSERT_EQ(enet_peer_send(peer, 0, packet), 0);
  }
  // Long enough for every packet to cross loopback many times over.
  pumpAll(375, [] { return false; });
  const long growth = ServerPeakMemoryKb(pid) - before;
  EXPECT_LT(growth, long(kHuge / 1024)) << "KiB";
  EXPECT_FALSE(Logged("oversized message"));  // it never reached the service
  EXPECT_EQ(JoinLobby(), ShutdownReason::Ok);
}

TEST_F(ServerProcess, OneAddressCannotTakeEverySlot) {
  StartServer({"--max-peers", "24", "--max-peers-per-address", "8"});
  RawHost crowd("127.0.0.2", 40);
  ASSERT_TRUE(crowd.ok());
  for (int i = 0; i < 40; ++i) crowd.Connect(port);
  crowd.Pump(1.5);
  EXPECT_EQ(crowd.connected, 8);
  EXPECT_EQ(JoinLobby(), ShutdownReason::Ok);  // from another address
}

TEST_F(ServerProcess, HalfOpenHandshakesExpireWithinSeconds) {
  StartServer({"--max-peers", "8"});
  RawHost silent("127.0.0.2", 8);
  ASSERT_TRUE(silent.ok());
  for (int i = 0; i < 8; ++i) silent.Connect(port);
  silent.Flush();  // eight CONNECTs, and never an answer to the service's replies
  // Each attempt ends by itself within the client's connect timeout (about 5 s). Without a short
  // handshake timeout the slots stay taken for 30 s, far beyond three attempts.
  ShutdownReason result = ShutdownReason::Error;
  for (int attempt = 0; attempt < 3 && result != ShutdownReason::Ok; ++attempt) result = JoinLobby();
  EXPECT_EQ(result, ShutdownReason::Ok);
}

TEST_F(ServerProcess, AClosingClientSaysGoodbyeInsteadOfTimingOut) {
  StartServer();
  auto stays = StartIn("close");
  auto leaves = StartIn("close");
  ASSERT_TRUE(stays && leaves);
  // Close sends a reliable leave, so the goodbye waits behind an unacknowledged message.
  leaves->Close();
  leaves.reset();
  std::deque<Message> inbox;
  bool heard = false;
  for (int i = 0; i < 5000 && !heard; ++i) {  // ENet alone would report a lost peer within 5 s
    stays->Poll(inbox);
    heard = Logged("closed the connection") || Logged("timed out");
    Nap();
  }
  EXPECT_TRUE(Logged("closed the connection"));
  EXPECT_FALSE(Logged("timed out"));
  bool left = false;
  for (const Message& m : inbox) left = left || std::holds_alternative<PlayerLeftMsg>(m);
  EXPECT_TRUE(left);
}

}  // namespace
}  // namespace engine::net::testing
