/*
 * Turns one request into one JSON answer. Handle checks the body size and contains exceptions,
 * Route picks a handler by path and then method, and the handlers combine two sources: the store,
 * which holds players, token hashes and best scores on disk, and the standings in memory, which
 * give ranks and pages. The constructor fills the standings from the store, and from then on a
 * submit writes the store first and copies its result into the standings. Score requests pass
 * Authorise before anything else is looked at.
 */
#include "platform/services/leaderboard/leaderboard_service.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/engine/base/log.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/random.h"
#include "platform/engine/data/utf8.h"
#include "platform/services/leaderboard/sha256.h"

namespace engine::leaderboard {
namespace {

using Json = json::Json;

constexpr std::string_view kScoresPrefix = "/v1/leaderboards/";
constexpr std::string_view kScoresSuffix = "/scores";
constexpr int kDefaultPageSize = 10;

// Two digits a byte, high half first: 0xAF becomes "af", so 32 bytes give 64 characters and 16
// give 32.
std::string RandomHex(size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : CryptoRandom::Bytes(bytes)) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 15]);
  }
  return text;
}

ServiceResponse Ok(const Json& body) {
  ServiceResponse r;
  r.body = json::Dump(body);
  return r;
}

Json EntryJson(const StoredEntry& e) {
  Json j = Json::object();
  j["playerId"] = e.playerId;
  j["playerName"] = e.playerName ? Json(*e.playerName) : Json(nullptr);
  j["rank"] = e.rank;
  j["score"] = e.score;
  return j;
}

// A whole number in [min, max], or none.
std::optional<int> QueryInt(const ServiceRequest& r, const std::string& key, int fallback, int min, int max) {
  const auto it = r.query.find(key);
  // An absent key takes the fallback; a key present with empty text goes on to be parsed and is
  // refused, as it holds no digits.
  if (it == r.query.end()) return fallback;
  int value = 0;
  const std::string& text = it->second;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "10abc" parses as 10 and only the
  // end pointer gives it away. A number too large for int, such as 99999999999, comes back as an
  // error code.
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// Covers tab and line breaks too, and they are dropped rather than turned into spaces: "a\tb"
// becomes "ab".
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
// Includes the zero-width space U+200B, so a name made only of those counts as empty.
bool IsSpace(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

void TrimSpaces(std::u32string& s) {
  const auto first = std::find_if(s.begin(), s.end(), [](char32_t c) { return !IsSpace(c); });
  s.erase(s.begin(), first);
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
}

}  // namespace

// Building the text through Json escapes the quotes that some messages contain.
ServiceResponse ErrorResponse(int status, std::string_view kind, std::string_view message) {
  Json j = Json::object();
  j["status"] = status;
  j["kind"] = kind;
  j["message"] = message;
  ServiceResponse r;
  r.status = status;
  r.body = json::Dump(j);
  return r;
}

// The order matters. Control characters go first, since one at the end would shield a space from
// trimming. Trimming before the cut keeps leading spaces from using up the limit, and trimming
// again removes a space the cut exposed: with a limit of 5, "  Anna Bell" becomes "Anna Bell",
// then "Anna ", then "Anna".
std::optional<std::string> CleanPlayerName(std::string_view raw, size_t maxCharacters) {
  std::u32string text = Utf8::Decode(raw);
  std::erase_if(text, IsControl);
  TrimSpaces(text);
  if (text.size() > maxCharacters) text.resize(maxCharacters);
  TrimSpaces(text);
  if (text.empty()) return std::nullopt;
  return Utf8::Encode(text);
}

double SystemClock::Now() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The sign-up limiter reads limits_, not the parameter, which has been moved from by then; this
// relies on limits_ being declared before signUps_.
LeaderboardService::LeaderboardService(LeaderboardStore& store, const Clock& clock, LeaderboardLimits limits)
    : store_(store), clock_(clock), limits_(std::move(limits)), signUps_(limits_.signUpsPerMinute) {
  // A player on several boards is visited once per board, and each visit sets the same name again.
  store_.ForEachScore([this](const std::string& board, const std::string& playerId,
                             const std::optional<std::string>& name, StoredScore best) {
    standings_.Put(board, playerId, best);
    standings_.SetName(playerId, name);
  });
}

ServiceResponse LeaderboardService::Handle(const ServiceRequest& request) {
  if (request.body.size() > limits_.maxBodyBytes)
    return ErrorResponse(413, "payload_too_large", "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
  try {
    return Route(request);
  } catch (const std::exception& e) {
    // The exception's text goes to the log only; the caller gets a fixed message.
    Log::Error(std::string("leaderboard: ") + e.what());
    return ErrorResponse(500, "internal", "the service could not answer");
  }
}

// Runs from a timer, outside Handle, so it needs its own catch.
void LeaderboardService::Sweep() {
  try {
    const double now = clock_.Now();
    const size_t removed = store_.DeleteExpiredTokens(now);
    if (removed > 0) Log::Info("leaderboard: removed " + std::to_string(removed) + " expired tokens");
    signUps_.Forget(now);
  } catch (const std::exception& e) {
    Log::Error(std::string("leaderboard: ") + e.what());
  }
}

// The path is matched before the method, so a known path with the wrong method gives 405 and an
// unknown path 404.
ServiceResponse LeaderboardService::Route(const ServiceRequest& request) {
  const std::string& path = request.path;
  auto only = [&](const char* method) { return request.method == method; };
  if (path == "/health") {
    if (!only("GET") && !only("HEAD")) return ErrorResponse(405, "method_not_allowed", "use GET or HEAD");
    return Ok(Json{{"status", "ok"}});
  }
  if (path == "/v1/auth/anonymous") {
    if (!only("POST")) return ErrorResponse(405, "method_not_allowed", "use POST");
    return SignUp(request);
  }
  if (path == "/v1/auth/refresh") {
    if (!only("POST")) return ErrorResponse(405, "method_not_allowed", "use POST");
    return Refresh(request);
  }
  // The length test keeps prefix and suffix from sharing a slash. "/v1/leaderboards/scores" has 23
  // characters and matches both, but they need 17 + 7 = 24; without the test the subtraction below
  // would wrap round and yield a board called "scores".
  if (path.size() > kScoresPrefix.size() + kScoresSuffix.size() && path.starts_with(kScoresPrefix) &&
      path.ends_with(kScoresSuffix)) {
    const std::string board = path.substr(kScoresPrefix.size(), path.size() - kScoresPrefix.size() - kScoresSuffix.size());
    // Boards come from configuration only; the path merely names one of them.
    if (std::find(limits_.boards.begin(), limits_.boards.end(), board) == limits_.boards.end())
      return ErrorResponse(404, "not_found", "no such leaderboard");
    if (!only("GET") && !only("POST")) return ErrorResponse(405, "method_not_allowed", "use GET or POST");
    return Scores(request, board);
  }
  return ErrorResponse(404, "not_found", "no such resource");
}

// One clock reading serves both expiries: at 1000 with the default limits they are 4600 and
// 2593000. The family is left empty here; SignUp sets a new one, and the store copies the old
// token's on a refresh.
IssuedTokens LeaderboardService::NewTokens(std::string& access, std::string& refresh) const {
  access = RandomHex(32);
  refresh = RandomHex(32);
  const double now = clock_.Now();
  IssuedTokens t;
  t.accessHash = Sha256Hex(access);
  t.accessExpiresAt = now + limits_.accessTokenSeconds;
  t.refreshHash = Sha256Hex(refresh);
  t.refreshExpiresAt = now + limits_.refreshTokenSeconds;
  return t;
}

// Lifetimes are sent as durations, so the client's clock need not agree with the server's.
ServiceResponse LeaderboardService::Issued(const std::string& playerId, const std::string& access,
                                           const std::string& refresh) const {
  Json j = Json::object();
  j["playerId"] = playerId;
  j["accessToken"] = access;
  j["refreshToken"] = refresh;
  j["expiresIn"] = limits_.accessTokenSeconds;
  j["refreshExpiresIn"] = limits_.refreshTokenSeconds;
  return Ok(j);
}

ServiceResponse LeaderboardService::SignUp(const ServiceRequest& request) {
  // Asked before any token is made or row written, so a refused sign-up costs no database work.
  const double wait = signUps_.Take(request.peer, clock_.Now());
  if (wait > 0.0) {
    // Rounded up, so a wait of 0.2 s is announced as 1 and not as 0, which would invite an instant
    // retry.
    const int seconds = static_cast<int>(std::ceil(wait));
    ServiceResponse refusal = ErrorResponse(
        429, "rate_limited", "too many sign-ups from this address; try again in " + std::to_string(seconds) + " s");
    refusal.headers.emplace_back("Retry-After", std::to_string(seconds));
    return refusal;
  }
  const std::string playerId = RandomHex(16);
  std::string access, refresh;
  IssuedTokens tokens = NewTokens(access, refresh);
  // Every pair later obtained by refreshing inherits this family, so revoking it ends this
  // sign-up's tokens and no others.
  tokens.family = RandomHex(16);
  store_.AddPlayer(playerId, clock_.Now(), tokens);
  return Issued(playerId, access, refresh);
}

ServiceResponse LeaderboardService::Refresh(const ServiceRequest& request) {
  Json body;
  if (!json::Parse(request.body, body) || !body.is_object() || !body.contains("refreshToken") ||
      !body["refreshToken"].is_string())
    return ErrorResponse(400, "bad_request", "expected {\"refreshToken\": text}");
  std::string access, refresh;
  // Made before the outcome is known, because the store must save the new pair in the transaction
  // that spends the old token. Unless the outcome is Renewed, the pair is neither stored nor sent.
  const IssuedTokens next = NewTokens(access, refresh);
  const RefreshResult result =
      store_.RotateRefreshToken(Sha256Hex(body["refreshToken"].get<std::string>()), clock_.Now(), next);
  switch (result.outcome) {
    case RefreshOutcome::Renewed: return Issued(result.playerId, access, refresh);
    case RefreshOutcome::Expired: return ErrorResponse(401, "token_expired", "the refresh token has expired");
    case RefreshOutcome::Reused:
      Log::Warning("leaderboard: a spent refresh token was used again; its family is revoked");
      return ErrorResponse(401, "unauthorized", "the refresh token was already used; sign in again");
    // An access token sent here also ends up as unknown, since the store looks for refresh tokens
    // only.
    case RefreshOutcome::Unknown: break;
  }
  return ErrorResponse(401, "unauthorized", "unknown refresh token");
}

// An expired token gets a kind of its own, which tells the client to refresh. Spent, revoked and
// refresh tokens are not found by the lookup and read as unknown, as does an expired one once
// Sweep has removed it.
std::optional<std::string> LeaderboardService::Authorise(const ServiceRequest& request, ServiceResponse& refusal) {
  constexpr std::string_view kBearer = "Bearer ";
  if (!request.authorization.starts_with(kBearer)) {
    refusal = ErrorResponse(401, "unauthorized", "sign in first");
    return std::nullopt;
  }
  const std::optional<StoredToken> token =
      store_.FindToken(Sha256Hex(request.authorization.substr(kBearer.size())), TokenKind::Access);
  if (!token) {
    refusal = ErrorResponse(401, "unauthorized", "unknown access token");
    return std::nullopt;
  }
  // A token is already invalid at the exact second of its expiry, the same boundary the store
  // uses.
  if (token->expiresAt <= clock_.Now()) {
    refusal = ErrorResponse(401, "token_expired", "the access token has expired");
    return std::nullopt;
  }
  return token->playerId;
}

ServiceResponse LeaderboardService::Scores(const ServiceRequest& request, const std::string& board) {
  ServiceResponse refusal;
  const std::optional<std::string> player = Authorise(request, refusal);
  if (!player) return refusal;
  // Route lets only GET and POST through, so everything after this branch is a submit.
  if (request.method == "GET") {
    const auto limit = QueryInt(request, "limit", kDefaultPageSize, 1, limits_.maxPageSize);
    const auto offset = QueryInt(request, "offset", 0, 0, limits_.maxOffset);
    if (!limit || !offset)
      return ErrorResponse(400, "bad_request",
                           "limit must be 1 to " + std::to_string(limits_.maxPageSize) + ", offset 0 to " +
                               std::to_string(limits_.maxOffset));
    Json results = Json::array();
    for (const StoredEntry& e : standings_.Page(board, *limit, *offset)) results.push_back(EntryJson(e));
    return Ok(Json{{"results", results}});
  }
  Json body;
  if (!json::Parse(request.body, body) || !body.is_object() || !body.contains("score") || !body["score"].is_number())
    return ErrorResponse(400, "bad_request", "expected {\"score\": number, \"playerName\": text}");
  const double score = body["score"].get<double>();
  // NaN would pass both range comparisons, hence the separate test for finite values.
  if (!std::isfinite(score) || score < 0.0 || score > limits_.maxScore)
    return ErrorResponse(400, "bad_request", "score must lie in 0 to " + json::Dump(Json(limits_.maxScore)));
  // Stays empty when the key is absent, which leaves the stored name alone. A null playerName is
  // refused as not being text.
  std::optional<std::string> name;
  if (body.contains("playerName")) {
    if (!body["playerName"].is_string()) return ErrorResponse(400, "bad_request", "playerName must be text");
    name = CleanPlayerName(body["playerName"].get<std::string>(), limits_.maxNameCharacters);
    if (!name)
      return ErrorResponse(400, "bad_request",
                           "playerName has no visible characters once control characters and "
                           "surrounding spaces are removed");
  }
  std::optional<StoredEntry> entry;
  {
    // Without the lock, two submits by one player could reach the store as 50 then 80 but the
    // standings as 80 then 50, leaving memory behind the database until a restart.
    std::lock_guard lock(submitMutex_);
    // The result is the player's best, not necessarily this score: after 80, a submit of 60 is
    // answered with 80. If the store throws, the standings are still untouched.
    const StoredScore best = store_.SubmitScore(board, *player, score, name);
    standings_.Put(board, *player, best);
    if (name) standings_.SetName(*player, name);
    // Read under the lock, so no other submit can shift the rank between the write and the answer.
    entry = standings_.Entry(board, *player);
  }
  if (!entry) throw std::runtime_error("the entry just written is missing from the standings");
  return Ok(EntryJson(*entry));
}

}  // namespace engine::leaderboard
