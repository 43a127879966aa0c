#pragma once
// zorp-leaderboard settings from its command line and an optional config file of "key = value"
// lines, the same keys in both places ("--port 27710" or "port = 27710"); the command line wins.
// Unknown keys and bad values are errors with a message, never a guess.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::leaderboard {

inline constexpr uint16_t kDefaultLeaderboardPort = 27710;

// What the service accepts. Every bound here protects the service from its callers.
struct LeaderboardLimits {
  // The only boards that exist; a request naming another is refused.
  std::vector<std::string> boards = {"Zorp_Leaderboard"};
  double accessTokenSeconds = 3600.0;
  double refreshTokenSeconds = 30.0 * 24 * 3600;
  int maxPageSize = 100;
  int maxOffset = 100000;
  double maxScore = 1e9;  // scores lie in [0, maxScore]
  size_t maxBodyBytes = 4096;
  size_t maxNameCharacters = 32;
  // Anonymous sign-ups one address may make per minute (a burst of that many, refilled evenly).
  double signUpsPerMinute = 30.0;
};

// What the HTTP server accepts. A connection that breaks a bound is answered or closed, and the
// rest of the service never waits on it.
struct HttpLimits {
  size_t maxConnections = 10000;
  size_t maxConnectionsPerAddress = 64;
  // From a request's first byte to its last (headers and body): a client that trickles bytes is
  // cut off here, however steadily it sends.
  double requestSeconds = 5.0;
  // How long an open connection may wait between requests.
  double idleSeconds = 30.0;
  // Origins (as a browser sends them, "http://127.0.0.1:8080") whose pages may call the service;
  // empty: no cross-origin calls.
  std::vector<std::string> allowedOrigins;
};

struct LeaderboardConfig {
  std::string address = "127.0.0.1";
  uint16_t port = kDefaultLeaderboardPort;  // 0: any free port (the log names it)
  std::string database = "zorp-leaderboard.db";
  int threads = 4;
  // How often tokens past their expiry are removed from the database.
  double tokenSweepSeconds = 600.0;
  LeaderboardLimits limits;
  HttpLimits http;
};

struct LeaderboardConfigResult {
  std::optional<LeaderboardConfig> config;
  std::string error;  // set when config is empty
  bool helpRequested = false;
};

LeaderboardConfigResult ParseLeaderboardArguments(const std::vector<std::string>& args);
// Applies "key = value" lines (# starts a comment) on top of `config`; an error text or empty.
std::string ApplyLeaderboardConfigText(const std::string& text, LeaderboardConfig& config);
std::string LeaderboardUsage();

}  // namespace engine::leaderboard
