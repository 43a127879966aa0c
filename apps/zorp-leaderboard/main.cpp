// zorp-leaderboard: the cloud leaderboard service as a standalone process. Logs go to stdout;
// SIGINT and SIGTERM stop it cleanly: it stops accepting, requests being answered finish, the
// rest of the connections close, and the database is closed, within two seconds.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/services/leaderboard/leaderboard_config.h"
#include "platform/services/leaderboard/leaderboard_server.h"
#include "platform/services/leaderboard/leaderboard_service.h"

namespace {

// Set by the signal handler, read by the watcher thread: a lock-free atomic is safe for both.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnSignal(int) { stopRequested = true; }

// Every connection is a descriptor: take the most the system allows, so the connection caps and
// not a default of 1,024 decide how many clients are served.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace engine::leaderboard;
  engine::Log::SetSink([](const engine::LogEntry& entry) {
    std::printf("[%s] %s\n", engine::LogLevelName(entry.level), entry.text.c_str());
    std::fflush(stdout);
  });
  const LeaderboardConfigResult parsed = ParseLeaderboardArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.helpRequested) {
    std::fputs(LeaderboardUsage().c_str(), stdout);
    return 0;
  }
  if (!parsed.config) {
    std::fprintf(stderr, "zorp-leaderboard: %s\n%s", parsed.error.c_str(), LeaderboardUsage().c_str());
    return 2;
  }
  const LeaderboardConfig& config = *parsed.config;
  RaiseDescriptorLimit();
  std::string error;
  std::unique_ptr<LeaderboardServer> server = LeaderboardServer::Open(config, std::make_shared<SystemClock>(), error);
  if (!server) {
    engine::Log::Error(error);
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-answer must not end the service
  std::atomic<bool> served{false};
  std::thread watcher([&] {
    while (!stopRequested && !served) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server->Stop();
  });
  engine::Log::Info("zorp-leaderboard listening on " + config.address + ":" + std::to_string(server->port()) +
                    " (database " + config.database + ")");
  server->Run();
  served = true;
  watcher.join();
  engine::Log::Info("zorp-leaderboard stopping");
  return 0;
}
