// The WebSocket transport on loopback: packets both ways on both channels, and what it does with
// hostile peers (malformed and oversized frames, wrong handshakes, half-open and silent
// connections, crowds from one address, a sender faster than the reader). Waits are bounded.
#include "platform/net/transport/websocket_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/platform/net/raw_websocket.h"

namespace engine::net::testing {
namespace {

using Kind = TransportEvent::Kind;

// A packet body after the reliable channel byte.
std::string Reliable(const std::string& body) { return std::string(1, '\0') + body; }

struct Seen {
  int connected = 0, disconnected = 0, received = 0;
  size_t bytes = 0;
  DisconnectCause lastCause = DisconnectCause::Closed;
  std::vector<std::vector<uint8_t>> packets;
  std::vector<Channel> channels;
  std::vector<PeerId> peers;
};

// Polls `transport` until `done` or `seconds` pass, gathering what it reports.
void Pump(
    Transport& transport, Seen& seen, double seconds, const std::function<bool()>& done = [] { return false; }) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<TransportEvent> events;
  while (std::chrono::steady_clock::now() < end && !done()) {
    transport.WaitForTraffic(5);
    events.clear();
    transport.Poll(events);
    for (const TransportEvent& e : events) {
      if (e.kind == Kind::Connected) {
        ++seen.connected;
        seen.peers.push_back(e.peer);
      }
      if (e.kind == Kind::Disconnected) {
        ++seen.disconnected;
        seen.lastCause = e.cause;
      }
      if (e.kind == Kind::Received) {
        ++seen.received;
        seen.bytes += e.data.size();
        seen.packets.emplace_back(e.data.begin(), e.data.end());
        seen.channels.push_back(e.channel);
      }
    }
  }
}

class WebSocketTransportTest : public ::testing::Test {
 protected:
  void Listen(size_t maxPeers = 8, WebSocketOptions options = {}) {
    server = WebSocketTransport::Listen("127.0.0.1", 0, maxPeers, options);
    ASSERT_TRUE(server);
    port = server->port();
    ASSERT_NE(port, 0);
  }
  std::unique_ptr<WebSocketTransport> server;
  uint16_t port = 0;
  Seen seen;
};

TEST_F(WebSocketTransportTest, PacketsCrossBothWaysOnBothChannelsInOrder) {
  Listen();
  auto client = WebSocketTransport::Client();
  const PeerId toServer = client->Connect("127.0.0.1", port);
  Seen clientSeen;
  Pump(*client, clientSeen, 3, [&] { return clientSeen.connected == 1; });
  Pump(*server, seen, 3, [&] { return seen.connected == 1; });
  ASSERT_EQ(clientSeen.connected, 1);
  ASSERT_EQ(seen.connected, 1);
  for (uint8_t i = 0; i < 20; ++i) {
    const std::vector<uint8_t> packet(size_t(i) * 100 + 1, i);
    ASSERT_TRUE(client->Send(toServer, i % 2 ? Channel::Unreliable : Channel::Reliable, packet));
  }
  Pump(*server, seen, 3, [&] { return seen.received == 20; });
  ASSERT_EQ(seen.received, 20);
  for (uint8_t i = 0; i < 20; ++i) {
    EXPECT_EQ(seen.packets[i], std::vector<uint8_t>(size_t(i) * 100 + 1, i));
    EXPECT_EQ(seen.channels[i], i % 2 ? Channel::Unreliable : Channel::Reliable);
  }
  const std::vector<uint8_t> answer(kMaxMessageBytes, 7);  // the largest message there is
  ASSERT_TRUE(server->Send(seen.peers[0], Channel::Reliable, answer));
  Pump(*client, clientSeen, 3, [&] { return clientSeen.received == 1; });
  ASSERT_EQ(clientSeen.received, 1);
  EXPECT_EQ(clientSeen.packets[0], answer);
  // A close from one side reaches the other as a close, not a timeout; none follows locally.
  client->Disconnect(toServer);
  EXPECT_FALSE(client->Send(toServer, Channel::Reliable, answer));
  Pump(*server, seen, 3, [&] { return seen.disconnected == 1; });
  EXPECT_EQ(seen.disconnected, 1);
  EXPECT_EQ(seen.lastCause, DisconnectCause::Closed);
  Pump(*client, clientSeen, 0.2);
  EXPECT_EQ(clientSeen.disconnected, 0);
}

TEST_F(WebSocketTransportTest, NobodyListeningIsReportedUnreachable) {
  Listen();
  const uint16_t closedPort = port;
  server.reset();
  auto client = WebSocketTransport::Client();
  client->Connect("127.0.0.1", closedPort);
  client->Connect("not an address", closedPort);
  Seen clientSeen;
  Pump(*client, clientSeen, 5, [&] { return clientSeen.disconnected == 2; });
  EXPECT_EQ(clientSeen.disconnected, 2);
  EXPECT_EQ(clientSeen.lastCause, DisconnectCause::Unreachable);
  EXPECT_EQ(clientSeen.connected, 0);
}

// Each of these breaks a rule after a good handshake: the connection is closed, nothing of it
// reaches the caller as a packet, and the service hears of a peer that left.
TEST_F(WebSocketTransportTest, MalformedAndOversizedMessagesCloseTheConnection) {
  using Frame = RawWebSocket::Frame;
  const std::string justTooLarge(kMaxMessageBytes + 1, 'x');  // plus the channel byte: one over
  const struct {
    const char* what;
    std::vector<Frame> frames;
  } cases[] = {
      {"a text message", {Frame{1, Reliable("hello")}}},
      {"an empty message", {Frame{2, ""}}},
      {"a channel byte alone", {Frame{2, Reliable("")}}},
      {"an unknown channel",
       {Frame{2,
              "\x07"
              "abc"}}},
      {"an unmasked client frame", {Frame{2, Reliable("abc"), true, false}}},
      {"a reserved bit", {Frame{2, Reliable("abc"), true, true, 4}}},
      {"an unknown opcode", {Frame{3, Reliable("abc")}}},
      {"a message over the bound", {Frame{2, Reliable(justTooLarge)}}},
      {"a length of a gigabyte", {Frame{2, Reliable("abc"), true, true, 0, 1ull << 30}}},
      {"fragments that add up to too much",
       {Frame{2, Reliable(std::string(9000, 'a')), false}, Frame{0, std::string(9000, 'b')}}},
      {"a continuation with nothing to continue", {Frame{0, Reliable("abc")}}},
  };
  // The closing handshake is awaited for a bounded time (the handshake timeout, or half the idle
  // timeout when the frame itself broke a rule); short ones keep the test quick.
  WebSocketOptions options;
  options.handshakeTimeoutMs = 300;
  options.idleTimeoutMs = 600;
  Listen(8, options);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seen = {};
    RawWebSocket raw(port);
    ASSERT_TRUE(raw.ok());
    ASSERT_TRUE(raw.Upgrade());
    Pump(*server, seen, 3, [&] { return seen.connected == 1; });
    ASSERT_EQ(seen.connected, 1);
    for (const Frame& f : c.frames) raw.SendFrame(f);
    EXPECT_TRUE(raw.ClosedWithin(3));
    Pump(*server, seen, 3, [&] { return seen.disconnected == 1; });
    EXPECT_EQ(seen.disconnected, 1);
    EXPECT_EQ(seen.received, 0);
  }
}

TEST_F(WebSocketTransportTest, TheLargestMessageIsTaken) {
  Listen();
  RawWebSocket raw(port);
  ASSERT_TRUE(raw.Upgrade());
  ASSERT_TRUE(raw.SendPacket(1, std::string(kMaxMessageBytes, 'm')));
  Pump(*server, seen, 3, [&] { return seen.received == 1; });
  ASSERT_EQ(seen.received, 1);
  EXPECT_EQ(seen.packets[0].size(), kMaxMessageBytes);
  EXPECT_EQ(seen.channels[0], Channel::Unreliable);
  EXPECT_EQ(seen.disconnected, 0);
}

TEST_F(WebSocketTransportTest, WhatIsNoWebSocketHandshakeNeverConnects) {
  Listen();
  const char* requests[] = {
      "GET / HTTP/1.1\r\nHost: x\r\n\r\n",             // plain HTTP
      "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03",  // a TLS hello
      "GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n\r\n",
  };
  for (const char* request : requests) {
    RawWebSocket raw(port);
    ASSERT_TRUE(raw.ok());
    raw.SendRaw(request);
    EXPECT_TRUE(raw.ClosedWithin(4)) << request;
  }
  Pump(*server, seen, 0.3);
  EXPECT_EQ(seen.connected, 0);
  EXPECT_EQ(seen.disconnected, 0);
}

TEST_F(WebSocketTransportTest, HalfOpenConnectionsGiveTheirSlotsBack) {
  WebSocketOptions options;
  options.handshakeTimeoutMs = 300;
  Listen(2, options);
  RawWebSocket silentA(port), silentB(port);  // TCP only, never a handshake
  ASSERT_TRUE(silentA.ok() && silentB.ok());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    RawWebSocket third(port);  // every slot is taken: closed at once
    EXPECT_TRUE(third.ClosedWithin(0.25));
  }
  EXPECT_TRUE(silentA.ClosedWithin(3));
  EXPECT_TRUE(silentB.ClosedWithin(3));
  RawWebSocket later(port);
  EXPECT_TRUE(later.Upgrade());
  Pump(*server, seen, 3, [&] { return seen.connected == 1; });
  EXPECT_EQ(seen.connected, 1);
}

TEST_F(WebSocketTransportTest, OneAddressCannotTakeEverySlot) {
  WebSocketOptions options;
  options.maxPeersPerAddress = 2;
  Listen(8, options);
  std::vector<std::unique_ptr<RawWebSocket>> crowd;
  int upgraded = 0;
  for (int i = 0; i < 4; ++i) {
    crowd.push_back(std::make_unique<RawWebSocket>(port, "127.0.0.2"));
    upgraded += crowd.back()->Upgrade() ? 1 : 0;
  }
  EXPECT_EQ(upgraded, 2);
  RawWebSocket other(port, "127.0.0.1");
  EXPECT_TRUE(other.Upgrade());
  Pump(*server, seen, 3, [&] { return seen.connected == 3; });
  EXPECT_EQ(seen.connected, 3);
}

TEST_F(WebSocketTransportTest, ASilentPeerTimesOut) {
  WebSocketOptions options;
  options.idleTimeoutMs = 300;
  Listen(8, options);
  RawWebSocket raw(port);
  ASSERT_TRUE(raw.Upgrade());  // and then it never answers a ping
  Pump(*server, seen, 3, [&] { return seen.disconnected == 1; });
  EXPECT_EQ(seen.connected, 1);
  EXPECT_EQ(seen.disconnected, 1);
  EXPECT_EQ(seen.lastCause, DisconnectCause::Timeout);
}

TEST_F(WebSocketTransportTest, AFastSenderWaitsForTheReaderAndLosesNothing) {
  Listen();
  RawWebSocket raw(port);
  ASSERT_TRUE(raw.Upgrade());
  Pump(*server, seen, 3, [&] { return seen.connected == 1; });
  constexpr int kPackets = 100;
  std::thread sender([&] {
    for (int i = 0; i < kPackets; ++i) raw.SendPacket(0, std::string(1000, static_cast<char>(i)));
  });
  // Nobody polls for a while: the transport reads no more than its bound meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<TransportEvent> events;
  server->Poll(events);
  size_t firstBatch = 0;
  for (const auto& e : events) firstBatch += e.data.size();
  EXPECT_LE(firstBatch, kMaxMessageBytes + 1000);
  const int early = static_cast<int>(events.size());
  Pump(*server, seen, 5, [&] { return seen.received + early == kPackets; });
  sender.join();
  EXPECT_EQ(seen.received + early, kPackets);
  ASSERT_FALSE(seen.packets.empty());
  EXPECT_EQ(seen.packets.back(), std::vector<uint8_t>(1000, uint8_t(kPackets - 1)));
  EXPECT_EQ(seen.disconnected, 0);
}

}  // namespace
}  // namespace engine::net::testing
