#pragma once
// A real zorp-leaderboard process for the loopback tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::leaderboard::testing {

class LeaderboardProcess {
 public:
  // Starts the app on 127.0.0.1 with the database file and extra arguments; port 0 picks a free
  // port (read back from the log). running() is false when it did not come up.
  LeaderboardProcess(const std::string& database, uint16_t port = 0, std::vector<std::string> extra = {});
  ~LeaderboardProcess();  // SIGTERM, then waits
  LeaderboardProcess(const LeaderboardProcess&) = delete;
  LeaderboardProcess& operator=(const LeaderboardProcess&) = delete;

  bool running() const { return pid_ > 0; }
  uint16_t port() const { return port_; }
  int pid() const { return pid_; }
  // SIGTERM and wait; the exit code (-1 when a signal ended it).
  int Stop();
  // SIGKILL and wait: the process ends wherever it is.
  void Kill();

 private:
  int pid_ = 0;
  uint16_t port_ = 0;
};

}  // namespace engine::leaderboard::testing
