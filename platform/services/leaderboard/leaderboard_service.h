#pragma once
// The leaderboard service's requests and answers, apart from HTTP so tests drive it directly on a
// fake clock. Every answer is JSON; a refusal is {"status": N, "kind": "...", "message": "..."}.
//
//   GET  /health                              {"status": "ok"}
//   POST /v1/auth/anonymous                   a new player: playerId, accessToken, refreshToken,
//                                             expiresIn, refreshExpiresIn (seconds)
//   POST /v1/auth/refresh  {"refreshToken"}   the same for the token's player; the old refresh
//                                             token stops working
//   GET  /v1/leaderboards/ID/scores?limit=&offset=      {"results": [entry...]} (signed in)
//   POST /v1/leaderboards/ID/scores {"score", "playerName"?}   the player's entry (signed in)
//
// An entry is {"playerId", "playerName" (null when none), "rank", "score"}. Tokens are 256 bits
// from the cryptographic source, sent as "Authorization: Bearer TOKEN"; the database keeps only
// their SHA-256. Kinds: bad_request, unauthorized, token_expired, not_found, method_not_allowed,
// payload_too_large, internal.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/services/leaderboard/leaderboard_config.h"
#include "platform/services/leaderboard/leaderboard_store.h"

namespace engine::leaderboard {

struct ServiceRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string authorization;  // the Authorization header, "" when absent
  std::string body;
};

struct ServiceResponse {
  int status = 200;
  std::string body;  // JSON
};

// A refusal in the service's JSON form.
ServiceResponse ErrorResponse(int status, std::string_view kind, std::string_view message);

// A shown name: well-formed UTF-8 without control characters, trimmed, at most `maxCharacters`
// code points (cut on a character boundary). None when nothing is left.
std::optional<std::string> CleanPlayerName(std::string_view raw, size_t maxCharacters);

class LeaderboardService {
 public:
  // `clock` gives seconds since the Unix epoch in production (tokens outlive restarts).
  LeaderboardService(LeaderboardStore& store, const Clock& clock, LeaderboardLimits limits);

  // Thread-safe: requests are answered one at a time against the store.
  ServiceResponse Handle(const ServiceRequest& request);

 private:
  ServiceResponse Route(const ServiceRequest& request);
  ServiceResponse SignIn(const std::string& playerId);
  ServiceResponse Refresh(const ServiceRequest& request);
  ServiceResponse Scores(const ServiceRequest& request, const std::string& board);
  // The signed-in player, or the refusal in `refusal`.
  std::optional<std::string> Authorise(const ServiceRequest& request, ServiceResponse& refusal);

  LeaderboardStore& store_;
  const Clock& clock_;
  LeaderboardLimits limits_;
  std::mutex mutex_;
};

// Seconds since the Unix epoch.
class SystemClock final : public Clock {
 public:
  double Now() const override;
};

}  // namespace engine::leaderboard
