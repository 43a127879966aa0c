#pragma once
// The cloud leaderboard client: HTTP to the leaderboard service.
//
// Each request runs on a thread of its own with the configured time-outs and completes its
// future there; continuations resume on the main thread as with every Future. The threads share
// only the client's session (tokens, settings, a hosted service) and never touch the world, so a
// request still in flight when the world or the client goes away finishes harmlessly.
//
// An access token the service calls expired is refreshed once with the refresh token and the
// request sent again. When the base URL names this machine's loopback address, nothing answers
// there and hostWhenAbsent is set, the client hosts the service itself and asks again.
#include <filesystem>
#include <memory>

#include "platform/services/cloud_config.h"
#include "platform/services/cloud_leaderboards.h"

namespace engine::services {

class HttpCloudLeaderboards final : public ICloudLeaderboards {
 public:
  // `hostedDatabase`: where a hosted service keeps its scores (by default "leaderboard.db" in
  // the current persistent data folder).
  explicit HttpCloudLeaderboards(CloudConfig config = {}, std::filesystem::path hostedDatabase = {});
  ~HttpCloudLeaderboards() override;

  bool IsSignedIn() const override;
  Future<void> SignInAnonymously() override;
  Future<void> SignInWithRefreshToken(const std::string& refreshToken) override;
  std::string RefreshToken() const override;
  Future<std::vector<LeaderboardEntry>> GetScores(const std::string& leaderboardId, int limit, int offset = 0) override;
  Future<LeaderboardEntry> AddPlayerScore(const std::string& leaderboardId, double score) override;

  // Whether this client hosts the service (for tests and the log).
  bool IsHosting() const;

  struct Session;

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace engine::services
