// The game's cloud leaderboard client against real services on loopback.
#include "platform/services/http_cloud_leaderboards.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/engine/test_driver.h"
#include "platform/services/leaderboard/leaderboard_server.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/platform/net/free_port.h"
#include "tests/platform/services/leaderboard/leaderboard_process.h"

namespace engine::services {
namespace {

// The requests run on real threads: wait for them in real time, then let the world's frame run
// the continuations.
template <class T>
bool Await(TestDriver& driver, const Future<T>& future) {
  // The deadline turns a request that hangs into a false result, so the caller's ASSERT_TRUE fails
  // after 20 seconds instead of blocking the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!future.IsDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The step comes after the wait because continuations run in a frame of the world, not on the
  // request's thread.
  driver.Step();
  return future.IsDone();
}

// Hosting is off unless asked for, so a client in these tests does not quietly start a service of
// its own when the expected one is absent.
CloudConfig ConfigFor(uint16_t port, bool host = false) {
  CloudConfig c;
  c.baseUrl = "http://127.0.0.1:" + std::to_string(port);
  c.connectTimeoutSeconds = 2;
  c.requestTimeoutSeconds = 5;
  c.hostWhenAbsent = host;
  return c;
}


// Listens but never answers: connections complete in the kernel and then hear nothing.
class SilentListener {
 public:
  // The port is left at 0, so the system picks a free one, and getsockname then reads back which
  // one it was.
  SilentListener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 16);
    socklen_t size = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
  }
  ~SilentListener() { close(fd_); }
  uint16_t port() const { return port_; }

 private:
  int fd_;
  uint16_t port_ = 0;
};

// A clock the test moves while service threads read it.
class SharedClock final : public Clock {
 public:
  double Now() const override { return now_.load(); }
  // Load and store are separate steps, so just one thread may move the clock. Readers on other
  // threads still see a whole value.
  void Advance(double s) { now_ = now_.load() + s; }

 private:
  std::atomic<double> now_{1.8e9};
};

// A leaderboard service on a free loopback port, its database in `folder`, its time `clock`'s.
std::unique_ptr<leaderboard::LeaderboardServer> StartedService(const engine::testing::TemporaryFolder& folder,
                                                               std::shared_ptr<SharedClock> clock,
                                                               double accessTokenSeconds,
                                                               double refreshTokenSeconds = leaderboard::LeaderboardLimits{}.refreshTokenSeconds) {
  leaderboard::LeaderboardConfig serviceConfig;
  // Port 0 asks for a free port; callers read the real one from server->port().
  serviceConfig.port = 0;
  serviceConfig.database = (folder.path() / "board.db").string();
  serviceConfig.limits.accessTokenSeconds = accessTokenSeconds;
  serviceConfig.limits.refreshTokenSeconds = refreshTokenSeconds;
  // Open reports failure through a null pointer and this text. The null is passed on, so callers
  // check the result before using it.
  std::string error;
  auto server = leaderboard::LeaderboardServer::Open(serviceConfig, std::move(clock), error);
  EXPECT_TRUE(server) << error;
  if (server) server->Start();
  return server;
}

TEST(CloudLeaderboards, SignInSubmitAndFetchAgainstTheServiceProcess) {
  engine::testing::TemporaryFolder folder;
  leaderboard::testing::LeaderboardProcess service((folder.path() / "board.db").string());
  // The service runs as a process of its own, so nothing below can work unless it came up.
  ASSERT_TRUE(service.running());
  TestDriver driver;
  HttpCloudLeaderboards cloud(ConfigFor(service.port()));
  EXPECT_FALSE(cloud.IsSignedIn());
  const Future<void> signIn = cloud.SignInAnonymously();
  ASSERT_TRUE(Await(driver, signIn));
  ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << signIn.Error();
  EXPECT_TRUE(cloud.IsSignedIn());

  const Future<LeaderboardEntry> added = cloud.AddPlayerScore("Zorp_Leaderboard", 7);
  ASSERT_TRUE(Await(driver, added));
  ASSERT_TRUE(added.IsCompletedSuccessfully()) << added.Error();
  EXPECT_EQ(added.Value().score, 7.0);
  EXPECT_EQ(added.Value().rank, 1);
  EXPECT_FALSE(added.Value().playerName) << "an anonymous player has no name";

  const std::thread::id mainThread = std::this_thread::get_id();
  // A default id belongs to no thread, so the comparison below also fails if the continuation does
  // not run at all.
  std::thread::id resumedOn;
  size_t rows = 0;
  const auto fetched = cloud.GetScores("Zorp_Leaderboard", 10);
  // The continuation writes to locals by reference, so it has to run before this test returns.
  fetched.Then([&](const Future<std::vector<LeaderboardEntry>>& f) {
    resumedOn = std::this_thread::get_id();
    rows = f.Value().size();
  });
  ASSERT_TRUE(Await(driver, fetched));
  // One more frame gives the continuation another chance to run before its results are read.
  driver.Step();
  EXPECT_EQ(resumedOn, mainThread) << "continuations resume on the main thread";
  EXPECT_EQ(rows, 1u);

  const auto unknown = cloud.GetScores("Not_A_Board", 10);
  ASSERT_TRUE(Await(driver, unknown));
  // The service did answer, so this counts as refused and not as unreachable, and it carries the
  // HTTP status.
  EXPECT_EQ(unknown.Failure().kind, kCloudRefused);
  EXPECT_EQ(unknown.Failure().code, 404);
  EXPECT_TRUE(IsCloudRequestFailure(unknown.Failure()));
}

TEST(CloudLeaderboards, NoServiceGivesAClearRequestFailure) {
  TestDriver driver;
  // Nothing listens on this port, so the connection itself fails.
  const uint16_t port = net::testing::FreeTcpPort();
  HttpCloudLeaderboards cloud(ConfigFor(port));
  const Future<void> signIn = cloud.SignInAnonymously();
  ASSERT_TRUE(Await(driver, signIn));
  ASSERT_TRUE(signIn.IsFaulted());
  EXPECT_EQ(signIn.Failure().kind, kCloudUnreachable);
  EXPECT_TRUE(IsCloudRequestFailure(signIn.Failure()));
  EXPECT_EQ(signIn.Error(), "no leaderboard service answers at http://127.0.0.1:" + std::to_string(port));
  EXPECT_FALSE(cloud.IsHosting()) << "hosting is off in this configuration";

  // The sign-in above failed and there is no service to answer, so this 401 comes from the client
  // itself.
  const auto unsigned_ = cloud.AddPlayerScore("Zorp_Leaderboard", 3);
  ASSERT_TRUE(Await(driver, unsigned_));
  EXPECT_EQ(unsigned_.Failure().code, 401) << "nothing is sent before a sign-in";
}

TEST(CloudLeaderboards, ASilentServiceTimesOutAndALostWorldIsHarmless) {
  SilentListener silent;
  CloudConfig config = ConfigFor(silent.port());
  // The connection succeeds, so the request timeout is the one that ends the wait. It is short to
  // keep the test quick.
  config.requestTimeoutSeconds = 0.3;
  {
    TestDriver driver;
    HttpCloudLeaderboards cloud(config);
    const Future<void> signIn = cloud.SignInAnonymously();
    ASSERT_TRUE(Await(driver, signIn));
    EXPECT_EQ(signIn.Failure().kind, kCloudTimeout);
  }
  // The world and the client go away while the request waits; it ends on its own.
  Future<void> orphan;
  // Declared outside the block, like the future, because the continuation refers to it and the
  // request outlives the block.
  bool continued = false;
  {
    TestDriver driver;
    auto cloud = std::make_shared<HttpCloudLeaderboards>(config);
    orphan = cloud->SignInAnonymously();
    orphan.Then([&](const Future<void>&) { continued = true; });
  }
  // Await needs a driver, and none is left here, so the test polls the future directly.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!orphan.IsDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(orphan.IsFaulted());
  EXPECT_FALSE(continued) << "no world is left to run the continuation";
}

TEST(CloudLeaderboards, AnExpiredAccessTokenIsRefreshedOnce) {
  engine::testing::TemporaryFolder folder;
  auto clock = std::make_shared<SharedClock>();
  // Access tokens last 60 s and refresh tokens 600 s, so moving the clock by 61 s expires the
  // first kind and leaves the second valid.
  auto server = StartedService(folder, clock, 60, 600);
  ASSERT_TRUE(server);

  TestDriver driver;
  HttpCloudLeaderboards cloud(ConfigFor(server->port()));
  ASSERT_TRUE(Await(driver, cloud.SignInAnonymously()));
  // The score is sent with an expired token; the client must refresh and send it again without the
  // caller noticing.
  clock->Advance(61);
  const auto added = cloud.AddPlayerScore("Zorp_Leaderboard", 5);
  ASSERT_TRUE(Await(driver, added));
  EXPECT_TRUE(added.IsCompletedSuccessfully()) << added.Error();
  // Expires the token from the first refresh as well. The client can continue only if it also
  // stored the new refresh token.
  clock->Advance(61);
  const auto fetched = cloud.GetScores("Zorp_Leaderboard", 10);
  ASSERT_TRUE(Await(driver, fetched));
  EXPECT_TRUE(fetched.IsCompletedSuccessfully()) << "the refreshed refresh token works again: " << fetched.Error();

  clock->Advance(601);  // both tokens expired: one refresh is tried, then the failure is reported
  // The refresh token is now 601 s old against a limit of 600, so the refresh is refused and its
  // message is the one the caller gets.
  const auto late = cloud.GetScores("Zorp_Leaderboard", 10);
  ASSERT_TRUE(Await(driver, late));
  EXPECT_EQ(late.Failure().kind, kCloudRefused);
  EXPECT_EQ(late.Failure().code, 401);
  EXPECT_EQ(late.Error(), "token_expired: the refresh token has expired");
}

TEST(CloudLeaderboards, RequestsThatFindTheTokenExpiredTogetherRefreshOnce) {
  engine::testing::TemporaryFolder folder;
  auto clock = std::make_shared<SharedClock>();
  auto server = StartedService(folder, clock, 60);
  ASSERT_TRUE(server);

  TestDriver driver;
  HttpCloudLeaderboards cloud(ConfigFor(server->port()));
  ASSERT_TRUE(Await(driver, cloud.SignInAnonymously()));
  // Several rounds are needed because each refresh uses the token from the one before; a session
  // revoked in one round would fail in the next.
  for (int round = 0; round < 3; ++round) {
    clock->Advance(61);
    // Both find the token expired; a second refresh with the same token would revoke the session.
    std::vector<Future<std::vector<LeaderboardEntry>>> reads;
    // Four reads and one write are started before any is waited for, so they are in flight
    // together when the token is found expired.
    for (int i = 0; i < 4; ++i) reads.push_back(cloud.GetScores("Zorp_Leaderboard", 10));
    const auto added = cloud.AddPlayerScore("Zorp_Leaderboard", round);
    for (const auto& read : reads) {
      ASSERT_TRUE(Await(driver, read));
      EXPECT_TRUE(read.IsCompletedSuccessfully()) << "round " << round << ": " << read.Error();
    }
    ASSERT_TRUE(Await(driver, added));
    EXPECT_TRUE(added.IsCompletedSuccessfully()) << "round " << round << ": " << added.Error();
  }
}

TEST(CloudLeaderboards, TheGameHostsTheServiceWhenNobodyAnswersOnLoopback) {
  engine::testing::TemporaryFolder folder;
  TestDriver driver;
  // Nobody listens on this port at first, which is what makes the first client start hosting.
  const uint16_t port = net::testing::FreeTcpPort();
  // "new folder" does not exist yet, so hosting has to create it before it can open the database.
  HttpCloudLeaderboards host(ConfigFor(port, /*host=*/true), folder.path() / "new folder" / "hosted.db");
  const Future<void> signIn = host.SignInAnonymously();
  ASSERT_TRUE(Await(driver, signIn));
  ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << signIn.Error();
  EXPECT_TRUE(host.IsHosting());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "new folder" / "hosted.db")) << "its folder is made";

  // Hosting is allowed here too, with a database of its own, but the first client already answers
  // on this port, so the guest simply signs in there.
  HttpCloudLeaderboards guest(ConfigFor(port, /*host=*/true), folder.path() / "other.db");
  ASSERT_TRUE(Await(driver, guest.SignInAnonymously()));
  EXPECT_TRUE(guest.IsSignedIn());
  EXPECT_FALSE(guest.IsHosting()) << "the first copy serves the second";

  CloudConfig remote = ConfigFor(port, true);
  remote.baseUrl = "http://192.0.2.1:" + std::to_string(port);  // another machine: never hosted
  // Keeps the wait short, since no answer is expected from this address.
  remote.connectTimeoutSeconds = 0.2;
  HttpCloudLeaderboards away(remote, folder.path() / "away.db");
  // Whether the sign-in succeeds is not checked, just that it ends and that the client did not
  // start a service, although hosting is on.
  ASSERT_TRUE(Await(driver, away.SignInAnonymously()));
  EXPECT_FALSE(away.IsHosting());
}

TEST(CloudConfig, FileValuesWithDefaultsForBadOnes) {
  // Bad values fall back one by one: the ftp address and the negative timeout give way to
  // defaults, while the 1.5 s beside them is kept.
  const CloudConfig c = CloudConfig::FromText(
      R"({"baseUrl": "ftp://x", "connectTimeoutSeconds": 1.5, "requestTimeoutSeconds": -1,
          "hostWhenAbsent": false, "leaderboardId": "Weekly"})");
  EXPECT_EQ(c.baseUrl, CloudConfig().baseUrl);
  EXPECT_EQ(c.connectTimeoutSeconds, 1.5);
  EXPECT_EQ(c.requestTimeoutSeconds, CloudConfig().requestTimeoutSeconds);
  EXPECT_FALSE(c.hostWhenAbsent);
  EXPECT_EQ(c.leaderboardId, "Weekly");
  // Text that can't be parsed gives a usable configuration with the default address, not an error.
  EXPECT_EQ(CloudConfig::FromText("not json").baseUrl, CloudConfig().baseUrl);
  // Reads the real data folder, so changing the board's name or the hosting switch there must be
  // matched here.
  const CloudConfig shipped = CloudConfig::Load(ZORP_SOURCE_DIR "/data");
  EXPECT_EQ(shipped.leaderboardId, "Zorp_Leaderboard");
  EXPECT_TRUE(shipped.hostWhenAbsent);
}

}  // namespace
}  // namespace engine::services
