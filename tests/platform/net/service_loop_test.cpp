// The service loop sleeps on the transport between turns instead of spinning, and still wakes in
// time for the service's own deadlines.
#include "platform/net/service/service_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "platform/engine/base/log.h"
#include "platform/net/transport/sim_transport.h"

namespace engine::net {
namespace {

// The service's side of a simulated network whose waits are recorded; each wait passes on the
// fake clock as if nothing arrived, and the loop is stopped after `turns` of them.
class SleepingTransport final : public Transport {
 public:
  SleepingTransport(SimTransport& inner, FakeClock& clock, std::atomic<bool>& stop, size_t turns)
      : inner_(inner), clock_(clock), stop_(stop), turns_(turns) {}
  PeerId Connect(const std::string& host, uint16_t port) override { return inner_.Connect(host, port); }
  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> data) override {
    return inner_.Send(peer, channel, data);
  }
  void Disconnect(PeerId peer) override {
    inner_.Disconnect(peer);
    if (!disconnectedAt) disconnectedAt = clock_.Now();
  }
  void Poll(std::vector<TransportEvent>& events) override { inner_.Poll(events); }
  void WaitForTraffic(uint32_t milliseconds) override {
    waits.push_back(milliseconds);
    clock_.Advance(milliseconds / 1000.0);
    if (waits.size() >= turns_) stop_ = true;
  }

  std::vector<uint32_t> waits;
  std::optional<double> disconnectedAt;

 private:
  SimTransport& inner_;
  FakeClock& clock_;
  std::atomic<bool>& stop_;
  size_t turns_;
};

class ServiceLoop : public ::testing::Test {
 protected:
  FakeClock clock;
  SimNetwork network{clock, 3};
  std::unique_ptr<SimTransport> endpoint = network.CreateEndpoint("service:1");
  std::atomic<bool> stop{false};
};

TEST_F(ServiceLoop, AnIdleServiceSleepsTheWholeIntervalEveryTurn) {
  SleepingTransport transport(*endpoint, clock, stop, 200);
  SessionService service(transport, clock);
  RunServiceLoop(service, transport, clock, stop);
  ASSERT_EQ(transport.waits.size(), 200u);
  for (uint32_t ms : transport.waits) EXPECT_EQ(ms, kMaxServiceWaitMs);
}

TEST_F(ServiceLoop, ASilentPeerIsDroppedOnTimeWithoutBusyTurns) {
  ServiceLimits limits;
  limits.peerTimeoutSeconds = 0.5;
  const size_t turns = 100;  // two seconds of idle turns
  SleepingTransport transport(*endpoint, clock, stop, turns);
  SessionService service(transport, clock, limits);
  auto client = network.CreateEndpoint();
  client->Connect("service", 1);
  service.Step();  // the connection lands at time 0
  ASSERT_EQ(service.peerCount(), 1u);
  RunServiceLoop(service, transport, clock, stop);
  EXPECT_EQ(service.peerCount(), 0u);
  ASSERT_TRUE(transport.disconnectedAt);
  // Dropped at the first turn past the timeout, not a sleep later.
  EXPECT_GT(*transport.disconnectedAt, limits.peerTimeoutSeconds);
  EXPECT_LE(*transport.disconnectedAt, limits.peerTimeoutSeconds + 0.002);
  // Every turn slept: the loop never spun on a zero wait.
  for (uint32_t ms : transport.waits) EXPECT_GT(ms, 0u);
}

TEST_F(ServiceLoop, TheWaitEndsAtTheNextDeadline) {
  ServiceLimits limits;
  limits.peerTimeoutSeconds = 1.0;
  SessionService service(*endpoint, clock, limits);
  EXPECT_EQ(ServiceWaitMs(service, clock), kMaxServiceWaitMs);  // no peers: nothing due
  auto client = network.CreateEndpoint();
  client->Connect("service", 1);
  service.Step();
  clock.Advance(0.9955);  // 4.5 ms left: rounded up
  EXPECT_EQ(ServiceWaitMs(service, clock), 5u);
  clock.Advance(0.01);
  EXPECT_EQ(ServiceWaitMs(service, clock), 0u);
}

}  // namespace
}  // namespace engine::net
