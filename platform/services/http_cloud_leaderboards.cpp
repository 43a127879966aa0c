/*
 * Talks to the leaderboard service over HTTP and JSON, and can start that service itself when
 * nothing answers on loopback. Each request runs as a RunAsync task that holds a shared Session
 * with the tokens and the hosted server. Sign-ins go through ExchangeHosting and KeepTokens; score
 * requests go through Authorised, which needs an earlier sign-in and renews an expired access
 * token. Errors leave a task as a TaskFailureError.
 */
#include "platform/services/http_cloud_leaderboards.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/services/leaderboard/leaderboard_server.h"
#include "platform/services/leaderboard/leaderboard_service.h"

namespace engine::services {

using Json = json::Json;

// The state shared by tasks and the public object. The config and database path are set in the
// constructor and only read afterwards, so they need no lock; mutex guards the tokens and the
// hosted server. Where both locks are needed, refreshing is taken first and mutex second; the
// reverse order could deadlock.
struct HttpCloudLeaderboards::Session {
  CloudConfig config;
  std::filesystem::path hostedDatabase;
  mutable std::mutex mutex;
  std::string accessToken;
  std::string refreshToken;
  // One refresh at a time: the service takes a refresh token used twice for a stolen one and
  // revokes the session, so requests that find the token expired together must not both refresh.
  std::mutex refreshing;
  std::unique_ptr<leaderboard::LeaderboardServer> hosted;
};

namespace {

using Session = HttpCloudLeaderboards::Session;

struct Answer {
  int status = 0;
  Json body;
};

[[noreturn]] void Fail(const char* kind, int code, std::string message) {
  throw TaskFailureError({kind, code, std::move(message)});
}

void SetTimeouts(httplib::Client& http, const CloudConfig& c) {
  // Splits seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000.
  const auto split = [](double seconds, auto set) {
    const double whole = std::floor(seconds);
    set(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
  };
  split(c.connectTimeoutSeconds, [&](time_t s, time_t us) { http.set_connection_timeout(s, us); });
  split(c.requestTimeoutSeconds, [&](time_t s, time_t us) { http.set_read_timeout(s, us); });
  split(c.requestTimeoutSeconds, [&](time_t s, time_t us) { http.set_write_timeout(s, us); });
}

// Host and port of an http:// URL on this machine's loopback; false for anything else.
bool LoopbackAddress(const std::string& url, std::string& host, uint16_t& port) {
  constexpr std::string_view kScheme = "http://";
  if (!url.starts_with(kScheme)) return false;
  std::string rest = url.substr(kScheme.size());
  rest = rest.substr(0, rest.find('/'));
  const auto colon = rest.rfind(':');
  // Without a colon the position is npos and substr keeps the whole text as host.
  host = rest.substr(0, colon);
  if (host != "127.0.0.1" && host != "localhost") return false;
  if (colon == std::string::npos) {
    port = 80;
    return true;
  }
  const std::string digits = rest.substr(colon + 1);
  // At most five digits reach stoi, so it cannot overflow; 99999 still converts and is turned away
  // by the range test below.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(digits);
  if (value < 1 || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

// Starts a hosted service when the configured loopback address is free; true when one runs.
bool HostIfAbsent(Session& s) {
  // Held until the server is stored, so of two requests that fail together only one opens it and
  // the other finds it running.
  std::lock_guard lock(s.mutex);
  if (s.hosted) return true;
  std::string host;
  uint16_t port = 0;
  if (!s.config.hostWhenAbsent || !LoopbackAddress(s.config.baseUrl, host, port)) return false;
  leaderboard::LeaderboardConfig config;
  config.address = host == "localhost" ? "127.0.0.1" : host;
  config.port = port;
  config.database = s.hostedDatabase.string();
  if (!FileSystem::CreateDirectories(s.hostedDatabase.parent_path())) return false;
  config.threads = 2;
  std::string error;
  // Binding fails when somebody serves the port after all; then the caller simply asks again.
  s.hosted = leaderboard::LeaderboardServer::Open(config, std::make_shared<leaderboard::SystemClock>(), error);
  if (!s.hosted) return false;
  s.hosted->Start();
  Log::Info("hosting the leaderboard service on " + config.address + ":" + std::to_string(port));
  return true;
}

// One HTTP exchange; transport failures throw, every answer (refusals included) returns.
Answer Exchange(Session& s, const std::string& method, const std::string& path, const std::string& body,
                const std::string& token) {
  const CloudConfig& c = s.config;
  // Each exchange has its own client, so parallel tasks share no connection.
  httplib::Client http(c.baseUrl);
  SetTimeouts(http, c);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  const auto start = std::chrono::steady_clock::now();
  httplib::Result r = method == "GET" ? http.Get(path, headers) : http.Post(path, headers, body, "application/json");
  if (!r) {
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const httplib::Error e = r.error();
    // A read or write error does not say whether time ran out, so the elapsed time decides. With a
    // 5 s limit, a read error after 4.5 s or more counts as a timeout, while one after 0.1 s is a
    // broken connection and falls through to unreachable.
    if (e == httplib::Error::ConnectionTimeout ||
        ((e == httplib::Error::Read || e == httplib::Error::Write) && waited >= c.requestTimeoutSeconds * 0.9))
      Fail(kCloudTimeout, 0, "the leaderboard service at " + c.baseUrl + " did not answer in time");
    if (e == httplib::Error::Connection)
      Fail(kCloudUnreachable, 0, "no leaderboard service answers at " + c.baseUrl);
    Fail(kCloudUnreachable, 0, "request to " + c.baseUrl + " failed: " + httplib::to_string(e));
  }
  Answer a;
  a.status = r->status;
  // Refusals must carry a JSON object too, because ServiceKind and Refused look up members in the
  // body.
  if (!json::Parse(r->body, a.body) || !a.body.is_object())
    Fail(kCloudBadAnswer, r->status, "the leaderboard service answered " + std::to_string(r->status) + " without JSON");
  return a;
}

// Sends a request and, if the service is unreachable but a hosted one runs, sends it once more.
// Timeouts and bad answers are not repeated, and a failure of the second attempt goes straight to
// the caller.
Answer ExchangeHosting(Session& s, const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token) {
  try {
    return Exchange(s, method, path, body, token);
  } catch (const TaskFailureError& e) {
    if (e.failure().kind != kCloudUnreachable || !HostIfAbsent(s)) throw;
    return Exchange(s, method, path, body, token);
  }
}

// Gives an empty string when the kind is missing or not text, so callers can compare it without a
// check.
std::string ServiceKind(const Answer& a) {
  const auto it = a.body.find("kind");
  return it != a.body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

[[noreturn]] void Refused(const Answer& a) {
  const auto it = a.body.find("message");
  const std::string message = it != a.body.end() && it->is_string() ? it->get<std::string>() : "no message";
  const std::string kind = ServiceKind(a);
  // The service's kind leads the message; an answer with neither member becomes "refused: no
  // message".
  Fail(kCloudRefused, a.status, (kind.empty() ? "refused" : kind) + ": " + message);
}

// The fixed code 200 fits because callers have already turned other statuses into refusals.
std::string TextMember(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) Fail(kCloudBadAnswer, 200, std::string("the answer lacks ") + key);
  return it->get<std::string>();
}

// Reads tokens from a sign-in or refresh answer into the session.
void KeepTokens(Session& s, const Answer& a) {
  if (a.status != 200) Refused(a);
  // Both members are read before either is stored, so an incomplete answer throws and leaves the
  // old pair in place. The pair is then replaced under one lock, and no reader sees an access
  // token beside the wrong refresh token.
  const std::string access = TextMember(a.body, "accessToken");
  const std::string refresh = TextMember(a.body, "refreshToken");
  std::lock_guard lock(s.mutex);
  s.accessToken = access;
  s.refreshToken = refresh;
}

// A signed-in request: an expired access token is refreshed once and the request sent again.
Answer Authorised(Session& s, const std::string& method, const std::string& path, const std::string& body) {
  std::string token;
  {
    std::lock_guard lock(s.mutex);
    // This copy also records which token the request was sent with; the refresh step compares
    // against it.
    token = s.accessToken;
  }
  if (token.empty()) Fail(kCloudRefused, 401, "unauthorized: sign in first");
  Answer a = ExchangeHosting(s, method, path, body, token);
  // Only an expired token is worth a refresh. Other answers, including other 401s, go back for the
  // caller to judge.
  if (a.status != 401 || ServiceKind(a) != "token_expired") return a;
  {
    // Stays locked during the refresh exchange, while mutex is released before it, because
    // KeepTokens and HostIfAbsent lock mutex themselves. Say two requests both fail with token A:
    // the first swaps it for B, and the second then finds B, skips the refresh and resends with B.
    std::lock_guard one(s.refreshing);
    std::string current, refresh;
    {
      std::lock_guard lock(s.mutex);
      current = s.accessToken;
      refresh = s.refreshToken;
    }
    // Another request refreshed while this one waited: its new token serves this one too.
    if (current == token)
      KeepTokens(s, ExchangeHosting(s, "POST", "/v1/auth/refresh", json::Dump(Json{{"refreshToken", refresh}}), {}));
  }
  {
    std::lock_guard lock(s.mutex);
    token = s.accessToken;
  }
  // This answer is final, even if it is another 401, so a request cannot loop through refreshes.
  return ExchangeHosting(s, method, path, body, token);
}

// A missing or non-text name leaves playerName unset, but a bad id, rank or score throws. The rank
// must be a JSON integer; the score may be any number.
LeaderboardEntry ReadEntry(const Json& j) {
  if (!j.is_object()) Fail(kCloudBadAnswer, 200, "an entry is not an object");
  LeaderboardEntry e;
  e.playerId = TextMember(j, "playerId");
  const auto name = j.find("playerName");
  if (name != j.end() && name->is_string()) e.playerName = name->get<std::string>();
  const auto rank = j.find("rank");
  const auto score = j.find("score");
  if (rank == j.end() || !rank->is_number_integer() || score == j.end() || !score->is_number())
    Fail(kCloudBadAnswer, 200, "an entry lacks its rank or score");
  e.rank = rank->get<int>();
  e.score = score->get<double>();
  return e;
}

std::string ScoresPath(const std::string& board) {
  // The id goes into the path; anything but the service's own id characters is refused here.
  const bool plain = !board.empty() && board.size() <= 64 &&
                     board.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                         std::string::npos;
  // An id such as "a/b" or "x?y" would change the path or query, so it fails with 404 before
  // anything is sent.
  if (!plain) Fail(kCloudRefused, 404, "not_found: no such leaderboard");
  return "/v1/leaderboards/" + board + "/scores";
}

}  // namespace

HttpCloudLeaderboards::HttpCloudLeaderboards(CloudConfig config, std::filesystem::path hostedDatabase)
    : session_(std::make_shared<Session>()) {
  // A service that closes the connection while a request is being written must fail that
  // request, not end the game with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // Filled in before any task can hold the session, which is what allows the config to be read
  // without a lock.
  session_->config = std::move(config);
  session_->hostedDatabase = hostedDatabase.empty() ? FileSystem::Default().persistentDataPath() / "leaderboard.db"
                                                    : std::move(hostedDatabase);
}

// A running task holds its own reference, so the session, and a hosted server in it, can outlive
// this object.
HttpCloudLeaderboards::~HttpCloudLeaderboards() = default;

bool HttpCloudLeaderboards::IsSignedIn() const {
  std::lock_guard lock(session_->mutex);
  return !session_->accessToken.empty();
}

// Stays false until a request has found the service unreachable and started one; construction
// alone hosts nothing.
bool HttpCloudLeaderboards::IsHosting() const {
  std::lock_guard lock(session_->mutex);
  return session_->hosted != nullptr;
}

Future<void> HttpCloudLeaderboards::SignInAnonymously() {
  // Captures the session rather than this, so the task stays valid if the object is destroyed
  // first.
  return RunAsync([s = session_] {
    KeepTokens(*s, ExchangeHosting(*s, "POST", "/v1/auth/anonymous", "{}", {}));
  });
}

Future<void> HttpCloudLeaderboards::SignInWithRefreshToken(const std::string& refreshToken) {
  return RunAsync([s = session_, refreshToken] {
    // Shares the lock with the refresh in Authorised, so the two cannot spend the same refresh
    // token at the same time.
    std::lock_guard one(s->refreshing);
    KeepTokens(*s, ExchangeHosting(*s, "POST", "/v1/auth/refresh", json::Dump(Json{{"refreshToken", refreshToken}}), {}));
  });
}

std::string HttpCloudLeaderboards::RefreshToken() const {
  std::lock_guard lock(session_->mutex);
  return session_->refreshToken;
}

Future<std::vector<LeaderboardEntry>> HttpCloudLeaderboards::GetScores(const std::string& leaderboardId, int limit,
                                                                       int offset) {
  return RunAsync([s = session_, leaderboardId, limit, offset] {
    // Built inside the task, so a bad board id fails the same way as a failed request. A limit of
    // 10 and an offset of 20 ask for places 21 to 30.
    const std::string path =
        ScoresPath(leaderboardId) + "?limit=" + std::to_string(limit) + "&offset=" + std::to_string(offset);
    const Answer a = Authorised(*s, "GET", path, {});
    if (a.status != 200) Refused(a);
    const auto results = a.body.find("results");
    if (results == a.body.end() || !results->is_array()) Fail(kCloudBadAnswer, 200, "the answer lacks results");
    std::vector<LeaderboardEntry> entries;
    entries.reserve(results->size());
    // One malformed entry throws and fails the whole list; no partial result is returned.
    for (const Json& j : *results) entries.push_back(ReadEntry(j));
    return entries;
  });
}

Future<LeaderboardEntry> HttpCloudLeaderboards::AddPlayerScore(const std::string& leaderboardId, double score) {
  return RunAsync([s = session_, leaderboardId, score] {
    const Answer a = Authorised(*s, "POST", ScoresPath(leaderboardId), json::Dump(Json{{"score", score}}));
    if (a.status != 200) Refused(a);
    // Here the answer body is itself the entry, not a list under "results".
    return ReadEntry(a.body);
  });
}

}  // namespace engine::services
