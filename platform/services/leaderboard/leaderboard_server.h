#pragma once
// The leaderboard service over HTTP: the database, the service and an HTTP server on a pool of
// threads. Used by the zorp-leaderboard app and by the game when it hosts the service itself.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/services/leaderboard/leaderboard_config.h"

namespace httplib {
class Server;
}

namespace engine::leaderboard {

class LeaderboardService;
class LeaderboardStore;

class LeaderboardServer {
 public:
  // Opens the database and binds the address (port 0: any free port). Null with `error` set when
  // either fails, as when somebody else already serves the port.
  static std::unique_ptr<LeaderboardServer> Open(const LeaderboardConfig& config, std::shared_ptr<const Clock> clock,
                                                 std::string& error);
  ~LeaderboardServer();  // stops and joins
  LeaderboardServer(const LeaderboardServer&) = delete;
  LeaderboardServer& operator=(const LeaderboardServer&) = delete;

  uint16_t port() const { return port_; }
  // Serves until Stop(); returns false when serving failed.
  bool Run();
  // Serves on a thread of its own.
  void Start();
  // From any thread (a signal watcher included): ends Run() soon.
  void Stop();

 private:
  LeaderboardServer() = default;
  std::shared_ptr<const Clock> clock_;
  std::unique_ptr<LeaderboardStore> store_;
  std::unique_ptr<LeaderboardService> service_;
  std::unique_ptr<httplib::Server> http_;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> finished_{false};
};

}  // namespace engine::leaderboard
