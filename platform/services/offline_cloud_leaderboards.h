#pragma once
// The browser build's cloud leaderboard for now: no request leaves the page, and every call
// fails at once as "unreachable" with a message that says so, which the game shows like any
// unreachable service.
#include "platform/services/cloud_leaderboards.h"

namespace engine::services {

class OfflineCloudLeaderboards final : public ICloudLeaderboards {
 public:
  bool IsSignedIn() const override { return false; }
  Future<void> SignInAnonymously() override;
  Future<void> SignInWithRefreshToken(const std::string& refreshToken) override;
  std::string RefreshToken() const override { return {}; }
  Future<std::vector<LeaderboardEntry>> GetScores(const std::string& leaderboardId, int limit, int offset = 0) override;
  Future<LeaderboardEntry> AddPlayerScore(const std::string& leaderboardId, double score) override;
};

}  // namespace engine::services
