/*
 * Checks the simulated transport by itself, with one client and one server endpoint on a
 * SimNetwork. Time comes from a FakeClock that moves only when a test advances it, so packets
 * travel as the clock is stepped and the endpoints are polled. Link sets up the connection and its
 * Exchange produces the numbered traffic that the tests compare for order, loss, repeatability and
 * byte counts. Loss and delay are drawn from a seed, so the numeric bounds hold on every run.
 */
#include "platform/net/transport/sim_transport.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

struct Link {
  // The network works from this clock and the endpoints come from the network, so the declaration
  // order matters: members are destroyed in reverse, endpoints first.
  FakeClock clock;
  SimNetwork network;
  std::unique_ptr<SimTransport> server, client;
  // Each id belongs to the side that uses it: toServer goes with client, toClient with server.
  PeerId toServer = kNoPeer, toClient = kNoPeer;

  Link(uint64_t seed, LinkConditions conditions) : network(clock, seed) {
    network.SetConditions(conditions);
    server = network.CreateEndpoint("host:1");
    client = network.CreateEndpoint();
    toServer = client->Connect("host", 1);
    // At most 100 steps of 10 ms, one simulated second. If no connection comes about, toClient
    // stays kNoPeer.
    for (int i = 0; i < 100 && (toClient == kNoPeer); ++i) {
      clock.Advance(0.01);
      for (auto& e : Poll(*server))
        if (e.kind == TransportEvent::Kind::Connected) toClient = e.peer;
      // Throws away the client's own connection event, so that a later poll can expect exactly one
      // event.
      Poll(*client);
    }
  }
  static std::vector<TransportEvent> Poll(SimTransport& t) {
    std::vector<TransportEvent> events;
    t.Poll(events);
    return events;
  }
  // Sends 200 numbered packets on `channel`, one per 5 ms; returns the numbers received, in order.
  std::vector<int> Exchange(Channel channel) {
    std::vector<int> received;
    // 200 steps send and 200 more only drain, which gives delayed or repeated packets another
    // simulated second to arrive. The numbers 0 to 199 fit in the single payload byte.
    for (int i = 0; i < 400; ++i) {
      if (i < 200) client->Send(toServer, channel, std::vector<uint8_t>{uint8_t(i)});
      clock.Advance(0.005);
      for (auto& e : Poll(*server))
        if (e.kind == TransportEvent::Kind::Received) received.push_back(e.data[0]);
    }
    return received;
  }
};

TEST(SimTransport, ReliableKeepsOrderUnreliableMayLoseAndReorder) {
  const LinkConditions rough{0.03, 0.1, 0.2};
  Link reliable(3, rough);
  std::vector<int> all(200);
  for (int i = 0; i < 200; ++i) all[i] = i;
  EXPECT_EQ(reliable.Exchange(Channel::Reliable), all);
  Link unreliable(3, rough);
  const std::vector<int> got = unreliable.Exchange(Channel::Unreliable);
  // With a loss of 0.2 about 160 of the 200 packets should arrive; the bounds leave room on both
  // sides of that.
  EXPECT_LT(got.size(), 190u);
  EXPECT_GT(got.size(), 130u);
  EXPECT_FALSE(std::is_sorted(got.begin(), got.end()));  // jitter reorders
}

TEST(SimTransport, TheSameSeedGivesTheSameRun) {
  const LinkConditions rough{0.02, 0.05, 0.1};
  // Every Link has its own clock and network, so the seed is the only thing the runs can have in
  // common or differ in.
  EXPECT_EQ(Link(9, rough).Exchange(Channel::Unreliable), Link(9, rough).Exchange(Channel::Unreliable));
  EXPECT_NE(Link(9, rough).Exchange(Channel::Unreliable), Link(10, rough).Exchange(Channel::Unreliable));
}

TEST(SimTransport, ClosesBlackholesAndUnreachableAddresses) {
  Link link(1, {});
  ASSERT_NE(link.toClient, kNoPeer);
  // Nobody listens there.
  const PeerId nowhere = link.client->Connect("elsewhere", 2);
  // The failure is reported without advancing the clock, and under the id that Connect returned.
  auto events = Link::Poll(*link.client);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].peer, nowhere);
  EXPECT_EQ(events[0].cause, DisconnectCause::Unreachable);
  // A blackholed endpoint neither sends nor receives.
  link.client->SetBlackholed(true);
  link.client->Send(link.toServer, Channel::Reliable, std::vector<uint8_t>{1});
  link.clock.Advance(0.1);
  EXPECT_TRUE(Link::Poll(*link.server).empty());
  link.client->SetBlackholed(false);
  // A close reaches the other side.
  link.client->Disconnect(link.toServer);
  link.clock.Advance(0.1);
  events = Link::Poll(*link.server);
  // Only the close arrives: the packet sent while blackholed was dropped, not held back until the
  // endpoint recovered.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TransportEvent::Kind::Disconnected);
  EXPECT_EQ(events[0].cause, DisconnectCause::Closed);
  EXPECT_FALSE(link.server->Send(link.toClient, Channel::Reliable, std::vector<uint8_t>{1}));
}

// Each side counts what it sent, lost packets included, and what Poll handed it; connection
// events carry no payload and count nothing.
TEST(SimTransport, CountsPacketsAndPayloadBytesPerEndpoint) {
  Link link(5, {0.01, 0.0, 0.5});
  const SimTransport::Traffic before = link.server->traffic();
  EXPECT_EQ(before.packetsReceived, 0u);
  EXPECT_EQ(before.bytesReceived, 0u);
  const std::vector<int> got = link.Exchange(Channel::Unreliable);
  const SimTransport::Traffic sent = link.client->traffic();
  EXPECT_EQ(sent.packetsSent, 200u);
  EXPECT_EQ(sent.bytesSent, 200u);
  EXPECT_EQ(sent.packetsReceived, 0u);
  const SimTransport::Traffic heard = link.server->traffic();
  EXPECT_LT(got.size(), 200u) << "half the packets are lost";
  // One byte per packet, so packets and bytes both equal the number of entries Exchange returned.
  EXPECT_EQ(heard.packetsReceived, got.size());
  EXPECT_EQ(heard.bytesReceived, got.size());
  EXPECT_EQ(heard.packetsSent, 0u);
  link.server->Send(link.toClient, Channel::Reliable, std::vector<uint8_t>{1, 2, 3});
  link.clock.Advance(0.1);
  Link::Poll(*link.client);
  EXPECT_EQ(link.server->traffic().bytesSent, 3u);
  EXPECT_EQ(link.client->traffic().packetsReceived, 1u);
  EXPECT_EQ(link.client->traffic().bytesReceived, 3u);
}

}  // namespace
}  // namespace engine::net
