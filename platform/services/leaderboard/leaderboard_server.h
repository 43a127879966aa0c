#pragma once
// The leaderboard service over HTTP: the database, the service and the event-driven HTTP server
// on a few threads. Used by the zorp-leaderboard app and by the game when it hosts the service
// itself.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/services/leaderboard/leaderboard_config.h"

namespace engine::leaderboard {

class HttpServer;
class LeaderboardService;
class LeaderboardStore;

class LeaderboardServer {
 public:
  // Binds the address (port 0: any free port), then opens the database. Null with `error` set
  // when either fails, as when somebody else already serves the port.
  static std::unique_ptr<LeaderboardServer> Open(const LeaderboardConfig& config, std::shared_ptr<const Clock> clock,
                                                 std::string& error);
  ~LeaderboardServer();  // stops and joins
  LeaderboardServer(const LeaderboardServer&) = delete;
  LeaderboardServer& operator=(const LeaderboardServer&) = delete;

  uint16_t port() const { return port_; }
  // Serves until Stop() has let the requests being answered finish (within a grace period).
  void Run();
  // Serves on a thread of its own.
  void Start();
  // From any thread (a signal watcher included), before or while serving: ends Run() soon.
  void Stop();

 private:
  LeaderboardServer() = default;
  std::shared_ptr<const Clock> clock_;
  int threads_ = 1;
  std::unique_ptr<LeaderboardStore> store_;
  std::unique_ptr<LeaderboardService> service_;
  std::unique_ptr<HttpServer> http_;
  uint16_t port_ = 0;
  std::thread thread_;
};

}  // namespace engine::leaderboard
