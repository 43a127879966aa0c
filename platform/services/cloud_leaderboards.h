#pragma once
// Cloud leaderboards: anonymous sign-in, the top scores of a board, adding the player's score.
//
// The world's default is an HttpCloudLeaderboards with the built-in settings; the app installs
// one made from data/config/cloud.json, tests install their own. Every failure is a request
// failure (IsCloudRequestFailure) whose TaskFailure keeps a kind, a code and a message:
//   "unreachable" (no service answered), "timeout" (it did not answer in time), "refused" (the
//   service said no: code is the HTTP status, message starts with the service's own kind, such as
//   "token_expired: ..."), "bad_answer" (an answer that is not what the service sends).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/task.h"

namespace engine::services {

struct LeaderboardEntry {
  std::string playerId;
  std::optional<std::string> playerName;
  int rank = 0;  // 1-based place on the board
  double score = 0.0;
};

inline constexpr const char* kCloudUnreachable = "unreachable";
inline constexpr const char* kCloudTimeout = "timeout";
inline constexpr const char* kCloudRefused = "refused";
inline constexpr const char* kCloudBadAnswer = "bad_answer";

bool IsCloudRequestFailure(const TaskFailure& failure);

class ICloudLeaderboards {
 public:
  virtual ~ICloudLeaderboards() = default;
  virtual bool IsSignedIn() const = 0;
  virtual Future<void> SignInAnonymously() = 0;
  // Signs in again as the player a refresh token of an earlier sign-in belongs to.
  virtual Future<void> SignInWithRefreshToken(const std::string& refreshToken) = 0;
  // The refresh token of the current sign-in (it changes with every refresh); empty when signed out.
  // A secret: the caller keeps it scrambled and never logs it.
  virtual std::string RefreshToken() const = 0;
  // At most `limit` entries from place offset + 1 on, best first.
  virtual Future<std::vector<LeaderboardEntry>> GetScores(const std::string& leaderboardId, int limit, int offset = 0) = 0;
  // Keeps the better of the player's stored and new score; answers the stored entry.
  virtual Future<LeaderboardEntry> AddPlayerScore(const std::string& leaderboardId, double score) = 0;
};

ICloudLeaderboards& CloudLeaderboards();
void SetCloudLeaderboards(std::shared_ptr<ICloudLeaderboards> leaderboards);

}  // namespace engine::services
