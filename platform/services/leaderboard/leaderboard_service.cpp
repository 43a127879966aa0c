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

std::string RandomHex(size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : CryptoRandom::Bytes(bytes)) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 15]);
  }
  return text;
}

ServiceResponse Ok(const Json& body) { return {200, json::Dump(body)}; }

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
  if (it == r.query.end()) return fallback;
  int value = 0;
  const std::string& text = it->second;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool IsSpace(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

void TrimSpaces(std::u32string& s) {
  const auto first = std::find_if(s.begin(), s.end(), [](char32_t c) { return !IsSpace(c); });
  s.erase(s.begin(), first);
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
}

}  // namespace

ServiceResponse ErrorResponse(int status, std::string_view kind, std::string_view message) {
  Json j = Json::object();
  j["status"] = status;
  j["kind"] = kind;
  j["message"] = message;
  return {status, json::Dump(j)};
}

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

LeaderboardService::LeaderboardService(LeaderboardStore& store, const Clock& clock, LeaderboardLimits limits)
    : store_(store), clock_(clock), limits_(std::move(limits)) {}

ServiceResponse LeaderboardService::Handle(const ServiceRequest& request) {
  if (request.body.size() > limits_.maxBodyBytes)
    return ErrorResponse(413, "payload_too_large", "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
  try {
    std::lock_guard lock(mutex_);
    return Route(request);
  } catch (const std::exception& e) {
    Log::Error(std::string("leaderboard: ") + e.what());
    return ErrorResponse(500, "internal", "the service could not answer");
  }
}

ServiceResponse LeaderboardService::Route(const ServiceRequest& request) {
  const std::string& path = request.path;
  auto only = [&](const char* method) { return request.method == method; };
  if (path == "/health") {
    if (!only("GET")) return ErrorResponse(405, "method_not_allowed", "use GET");
    return Ok(Json{{"status", "ok"}});
  }
  if (path == "/v1/auth/anonymous") {
    if (!only("POST")) return ErrorResponse(405, "method_not_allowed", "use POST");
    const std::string playerId = RandomHex(16);
    store_.AddPlayer(playerId, clock_.Now());
    store_.DeleteExpiredTokens(clock_.Now());
    return SignIn(playerId);
  }
  if (path == "/v1/auth/refresh") {
    if (!only("POST")) return ErrorResponse(405, "method_not_allowed", "use POST");
    return Refresh(request);
  }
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

ServiceResponse LeaderboardService::SignIn(const std::string& playerId) {
  const std::string access = RandomHex(32);
  const std::string refresh = RandomHex(32);
  const double now = clock_.Now();
  store_.AddToken(Sha256Hex(access), TokenKind::Access, playerId, now + limits_.accessTokenSeconds);
  store_.AddToken(Sha256Hex(refresh), TokenKind::Refresh, playerId, now + limits_.refreshTokenSeconds);
  Json j = Json::object();
  j["playerId"] = playerId;
  j["accessToken"] = access;
  j["refreshToken"] = refresh;
  j["expiresIn"] = limits_.accessTokenSeconds;
  j["refreshExpiresIn"] = limits_.refreshTokenSeconds;
  return Ok(j);
}

ServiceResponse LeaderboardService::Refresh(const ServiceRequest& request) {
  Json body;
  if (!json::Parse(request.body, body) || !body.is_object() || !body.contains("refreshToken") ||
      !body["refreshToken"].is_string())
    return ErrorResponse(400, "bad_request", "expected {\"refreshToken\": text}");
  const std::string hash = Sha256Hex(body["refreshToken"].get<std::string>());
  const std::optional<StoredToken> token = store_.FindToken(hash, TokenKind::Refresh);
  if (!token) return ErrorResponse(401, "unauthorized", "unknown refresh token");
  if (token->expiresAt <= clock_.Now()) return ErrorResponse(401, "token_expired", "the refresh token has expired");
  store_.DeleteToken(hash);
  return SignIn(token->playerId);
}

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
  if (request.method == "GET") {
    const auto limit = QueryInt(request, "limit", kDefaultPageSize, 1, limits_.maxPageSize);
    const auto offset = QueryInt(request, "offset", 0, 0, limits_.maxOffset);
    if (!limit || !offset)
      return ErrorResponse(400, "bad_request",
                           "limit must be 1 to " + std::to_string(limits_.maxPageSize) + ", offset 0 to " +
                               std::to_string(limits_.maxOffset));
    Json results = Json::array();
    for (const StoredEntry& e : store_.TopScores(board, *limit, *offset)) results.push_back(EntryJson(e));
    return Ok(Json{{"results", results}});
  }
  Json body;
  if (!json::Parse(request.body, body) || !body.is_object() || !body.contains("score") || !body["score"].is_number())
    return ErrorResponse(400, "bad_request", "expected {\"score\": number, \"playerName\": text}");
  const double score = body["score"].get<double>();
  if (!std::isfinite(score) || score < 0.0 || score > limits_.maxScore)
    return ErrorResponse(400, "bad_request", "score must lie in 0 to " + json::Dump(Json(limits_.maxScore)));
  std::optional<std::string> name;
  if (body.contains("playerName")) {
    if (!body["playerName"].is_string()) return ErrorResponse(400, "bad_request", "playerName must be text");
    name = CleanPlayerName(body["playerName"].get<std::string>(), limits_.maxNameCharacters);
  }
  return Ok(EntryJson(store_.SubmitScore(board, *player, score, name)));
}

}  // namespace engine::leaderboard
