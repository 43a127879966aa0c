// A real zorp-server process over ENet on loopback, met by raw ENet hosts and by SessionClients:
// the limits that live in the transport (packet sizes, handshakes, peers per address) and the
// client's close path. Waits are bounded and generous; nothing here measures speed.
#include "tests/platform/net/server_fixture.h"

namespace engine::net::testing {
namespace {

TEST_F(ServerProcess, PacketsLargerThanAMessageAreNeverGatheredAndTheirSendersAreDropped) {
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
  // The first fragment gives the size away: each sender is closed, and the service says why.
  EXPECT_EQ(LoggedTimes("oversized message"), 4);
  int disconnected = 0;
  for (auto& s : senders) disconnected += s->disconnected;
  EXPECT_EQ(disconnected, 4);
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
