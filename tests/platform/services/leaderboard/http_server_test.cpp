// The HTTP server in process, with handlers that take their time: what a stop does to requests
// being answered, and the periodic tasks.
#include "platform/services/leaderboard/http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/platform/services/leaderboard/raw_http_client.h"

namespace engine::leaderboard {
namespace {

using testing::RawHttpClient;
using Clock = std::chrono::steady_clock;

// Checks how an HttpServer stops, using real connections to a port the system picks. Run blocks,
// so the first test gives it a thread of its own and calls Stop from the test thread while a
// handler is still busy. The second calls Stop before Run and needs no thread. Both hold the time
// taken against kStopGraceSeconds.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(HttpServer, AStopLetsTheRequestBeingAnsweredFinishAndClosesTheRest) {
  std::atomic<bool> entered{false};
  const auto slowHandler = [&](const ServiceRequest&) {
    entered = true;
    // Long enough for Stop to arrive while the handler is still at work, and well inside the 2 s
    // allowed for reading the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ServiceResponse r;
    r.body = R"({"status":"ok"})";
    return r;
  };
  std::string error;
  auto server = HttpServer::Listen("127.0.0.1", 0, HttpLimits{}, 4096, slowHandler, error);
  ASSERT_TRUE(server) << error;
  std::atomic<int> ticks{0};
  server->Every(0.02, [&] { ++ticks; });
  std::thread serving([&] { server->Run(2); });
  // Polls for up to a second, so a slow machine doesn't fail the test.
  for (int i = 0; i < 500 && ticks == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_GT(ticks.load(), 0) << "periodic tasks run while serving";

  RawHttpClient idle(server->port());
  RawHttpClient halfway(server->port());
  // Breaks off inside a header name, so this request never reaches the handler.
  ASSERT_TRUE(halfway.Send("GET /health HTTP/1.1\r\nHo"));
  RawHttpClient answered(server->port());
  ASSERT_TRUE(answered.Send(RawHttpClient::Request("GET", "/health")));
  // Stop must wait for the handler to be entered, or the request might not yet count as being
  // answered.
  for (int i = 0; i < 500 && !entered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(entered);
  const auto stopped = Clock::now();
  server->Stop();
  const auto r = answered.Read(2.0);
  ASSERT_TRUE(r) << "the request in hand is answered";
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->Header("Connection"), "close") << "and its connection not kept";
  EXPECT_TRUE(idle.ClosedWithin(1.0));
  EXPECT_TRUE(halfway.ClosedWithin(1.0)) << "a request still arriving is dropped";
  serving.join();
  EXPECT_LT(SecondsSince(stopped), HttpServer::kStopGraceSeconds);

  RawHttpClient late(server->port());
  // A refused connect, a failed send or a missing answer each satisfies this.
  EXPECT_FALSE(late.ok() && late.Send(RawHttpClient::Request("GET", "/health")) && late.Read(0.5))
      << "nothing is accepted after the stop";
}

TEST(HttpServer, AStopBeforeServingEndsTheServingAtOnce) {
  std::string error;
  auto server = HttpServer::Listen(
      "127.0.0.1", 0, HttpLimits{}, 4096, [](const ServiceRequest&) { return ServiceResponse{}; }, error);
  ASSERT_TRUE(server) << error;
  // The stop has to be remembered, otherwise Run would block the test thread for good.
  server->Stop();
  const auto start = Clock::now();
  server->Run(2);
  EXPECT_LT(SecondsSince(start), HttpServer::kStopGraceSeconds);
  EXPECT_FALSE(HttpServer::Listen("not an address", 0, HttpLimits{}, 4096, nullptr, error));
  EXPECT_NE(error.find("not an IP address"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::leaderboard
