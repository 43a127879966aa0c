#pragma once
// The leaderboard service's requests and answers, apart from HTTP so tests drive it directly on a
// fake clock. Every answer is JSON; a refusal is {"status": N, "kind": "...", "message": "..."}.
//
//   GET  /health (or HEAD)                    {"status": "ok"}
//   POST /v1/auth/anonymous                   a new player: playerId, accessToken, refreshToken,
//                                             expiresIn, refreshExpiresIn (seconds); a limited
//                                             number a minute from one address, then 429
//   POST /v1/auth/refresh  {"refreshToken"}   the same for the token's player; the old refresh
//                                             token is spent, and using it again revokes every
//                                             token issued since its sign-up
//   GET  /v1/leaderboards/ID/scores?limit=&offset=      {"results": [entry...]} (signed in)
//   POST /v1/leaderboards/ID/scores {"score", "playerName"?}   the player's entry (signed in)
//
// An entry is {"playerId", "playerName" (null when none), "rank", "score"}. Tokens are 256 bits
// from the cryptographic source, sent as "Authorization: Bearer TOKEN"; the database keeps only
// their SHA-256. Kinds: bad_request, unauthorized, token_expired, not_found, method_not_allowed,
// payload_too_large, rate_limited, internal.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/services/leaderboard/leaderboard_config.h"
#include "platform/services/leaderboard/leaderboard_store.h"
#include "platform/services/leaderboard/sign_up_limiter.h"
#include "platform/services/leaderboard/standings.h"

namespace engine::leaderboard {

struct ServiceRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string authorization;  // the Authorization header, "" when absent
  std::string body;
  std::string peer = {};  // the caller's address, for the sign-up limit
};

struct ServiceResponse {
  int status = 200;
  std::string body;  // JSON
  std::vector<std::pair<std::string, std::string>> headers = {};  // beside Content-Type
};

// A refusal in the service's JSON form.
ServiceResponse ErrorResponse(int status, std::string_view kind, std::string_view message);

// A shown name: well-formed UTF-8 without control characters, trimmed, at most `maxCharacters`
// code points (cut on a character boundary). None when nothing is left.
std::optional<std::string> CleanPlayerName(std::string_view raw, size_t maxCharacters);

class LeaderboardService {
 public:
  // `clock` gives seconds since the Unix epoch in production (tokens outlive restarts). Reads
  // the boards' order from the store once.
  LeaderboardService(LeaderboardStore& store, const Clock& clock, LeaderboardLimits limits);

  // Thread-safe: reads run side by side; writes go to the store one at a time.
  ServiceResponse Handle(const ServiceRequest& request);
  // Removes expired tokens and forgotten sign-up buckets; the server calls it on a timer.
  void Sweep();

 private:
  ServiceResponse Route(const ServiceRequest& request);
  ServiceResponse SignUp(const ServiceRequest& request);
  // A new pair of tokens: their hashes to store, the tokens themselves in `access` and `refresh`.
  IssuedTokens NewTokens(std::string& access, std::string& refresh) const;
  // The answer that hands a pair out.
  ServiceResponse Issued(const std::string& playerId, const std::string& access, const std::string& refresh) const;
  ServiceResponse Refresh(const ServiceRequest& request);
  ServiceResponse Scores(const ServiceRequest& request, const std::string& board);
  // The signed-in player, or the refusal in `refusal`.
  std::optional<std::string> Authorise(const ServiceRequest& request, ServiceResponse& refusal);

  LeaderboardStore& store_;
  const Clock& clock_;
  LeaderboardLimits limits_;
  Standings standings_;
  SignUpLimiter signUps_;
  // A submit's store write and its place in the standings happen together.
  std::mutex submitMutex_;
};

// Seconds since the Unix epoch.
class SystemClock final : public Clock {
 public:
  double Now() const override;
};

}  // namespace engine::leaderboard
