/*
 * Turns text settings, from a config file or the command line, into a checked leaderboard
 * configuration. Both entry points hand their key and value pairs to one function, which picks the
 * field by key, checks the value's range or form and reports a problem as a message, an empty one
 * meaning success. List values are built aside and replace the old list only when every item is
 * valid.
 */
#include "platform/services/leaderboard/leaderboard_config.h"

#include <cctype>
#include <sstream>

#include "platform/engine/data/key_value_config.h"

namespace engine::leaderboard {
namespace {

// A board id: 1 to 64 characters of letters, digits, '_' and '-'.
bool IsBoardId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  // "level_1-hard" passes; "level 1" fails on the space. The cast above matters because isalnum()
  // is undefined for negative values, which a plain char can hold.
  return true;
}

// "http://host" or "https://host:port", nothing after the authority.
bool IsOrigin(const std::string& origin) {
  const size_t scheme = origin.find("://");
  if (scheme == std::string::npos || origin.size() > 256) return false;
  const std::string prefix = origin.substr(0, scheme);
  if (prefix != "http" && prefix != "https") return false;
  const std::string authority = origin.substr(scheme + 3);
  if (authority.empty()) return false;
  for (char c : authority)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
      return false;
  return true;
}

// An empty text is valid and clears the list, so that no origin is allowed. Empty items between
// commas are skipped, but one malformed origin rejects the whole value.
bool ParseOrigins(const std::string& text, std::vector<std::string>& out) {
  std::vector<std::string> origins;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    item = TrimSpaces(item);
    if (item.empty()) continue;
    if (!IsOrigin(item)) return false;
    origins.push_back(item);
  }
  if (origins.size() > 64) return false;
  out = std::move(origins);
  return true;
}

// Stricter than ParseOrigins(): at least one board is required, and an empty item as in "a,,b" is
// an error. A single trailing comma passes, because getline() yields no item after it.
bool ParseBoards(const std::string& text, std::vector<std::string>& out) {
  std::vector<std::string> boards;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    item = TrimSpaces(item);
    if (!IsBoardId(item)) return false;
    boards.push_back(item);
  }
  if (boards.empty() || boards.size() > 64) return false;
  out = std::move(boards);
  return true;
}

std::string Apply(const std::string& key, const std::string& value, LeaderboardConfig& c) {
  LeaderboardLimits& l = c.limits;
  bool ok = true;
  if (key == "address") {
    ok = !value.empty() && value.size() < 256;
    if (ok) c.address = value;
  } else if (key == "port") {
    // 0 is allowed and lets the server listen on any free port.
    ok = ParseNumber<uint16_t>(value, c.port, 0, 65535);
  } else if (key == "db") {
    ok = !value.empty() && value.size() < 4096;
    if (ok) c.database = value;
  } else if (key == "threads") {
    ok = ParseNumber<int>(value, c.threads, 1, 256);
  } else if (key == "token-sweep-seconds") {
    ok = ParseNumber<double>(value, c.tokenSweepSeconds, 1.0, 24.0 * 3600);
  } else if (key == "signups-per-minute") {
    ok = ParseNumber<double>(value, l.signUpsPerMinute, 0.1, 1e6);
  } else if (key == "max-connections") {
    ok = ParseNumber<size_t>(value, c.http.maxConnections, 1, 1000000);
  } else if (key == "max-connections-per-address") {
    ok = ParseNumber<size_t>(value, c.http.maxConnectionsPerAddress, 1, 1000000);
  } else if (key == "request-seconds") {
    ok = ParseNumber<double>(value, c.http.requestSeconds, 0.1, 300.0);
  } else if (key == "idle-seconds") {
    ok = ParseNumber<double>(value, c.http.idleSeconds, 0.1, 3600.0);
  } else if (key == "allowed-origins") {
    ok = ParseOrigins(value, c.http.allowedOrigins);
  } else if (key == "boards") {
    ok = ParseBoards(value, l.boards);
  } else if (key == "access-token-seconds") {
    // Up to 30 days, or 2,592,000 seconds; the refresh token below may last 365 days.
    ok = ParseNumber<double>(value, l.accessTokenSeconds, 1.0, 30.0 * 24 * 3600);
  } else if (key == "refresh-token-seconds") {
    ok = ParseNumber<double>(value, l.refreshTokenSeconds, 1.0, 365.0 * 24 * 3600);
  } else if (key == "max-page-size") {
    ok = ParseNumber<int>(value, l.maxPageSize, 1, 1000);
  } else if (key == "max-score") {
    // 1e15 is below 2^53 (about 9.007e15), so whole-number scores up to the cap are exact in a
    // double.
    ok = ParseNumber<double>(value, l.maxScore, 1.0, 1e15);
  } else if (key == "max-body-bytes") {
    ok = ParseNumber<size_t>(value, l.maxBodyBytes, 256, 1 << 20);
  } else if (key == "max-name-characters") {
    ok = ParseNumber<size_t>(value, l.maxNameCharacters, 1, 256);
  } else {
    return "unknown setting '" + key + "'";
  }
  // For example, "threads" with the value "0" is outside 1 to 256 and gives "bad value '0' for
  // 'threads'".
  return ok ? std::string() : "bad value '" + value + "' for '" + key + "'";
}

}  // namespace

// Writes into the caller's configuration directly, so settings the text does not mention keep the
// values they had.
std::string ApplyLeaderboardConfigText(const std::string& text, LeaderboardConfig& config) {
  return ApplyKeyValueText(text, [&config](const std::string& key, const std::string& value) {
    return Apply(key, value, config);
  });
}

LeaderboardConfigResult ParseLeaderboardArguments(const std::vector<std::string>& args) {
  LeaderboardConfigResult result;
  LeaderboardConfig config;
  const KeyValueArgumentsResult applied = ApplyKeyValueArguments(
      args, [&config](const std::string& key, const std::string& value) { return Apply(key, value, config); });
  result.helpRequested = applied.helpRequested;
  if (applied.helpRequested || !applied.error.empty()) {
    result.error = applied.error;
    return result;
  }
  // Reached only without an error or a help request; otherwise the result keeps its default
  // configuration instead of a half-applied one.
  result.config = config;
  return result;
}

std::string LeaderboardUsage() {
  // The option names repeat the keys in Apply() by hand, so a new key has to be added in both
  // places.
  return "usage: zorp-leaderboard [--config FILE] [--address HOST] [--port N] [--db FILE] [--threads N]\n"
         "                        [--boards ID,ID] [--access-token-seconds S] [--refresh-token-seconds S]\n"
         "                        [--max-page-size N] [--max-score N] [--max-body-bytes N]\n"
         "                        [--max-name-characters N] [--signups-per-minute N]\n"
         "                        [--token-sweep-seconds S] [--max-connections N]\n"
         "                        [--max-connections-per-address N] [--request-seconds S]\n"
         "                        [--idle-seconds S] [--allowed-origins ORIGIN,ORIGIN]\n"
         "A config file holds the same keys as 'key = value' lines; the command line wins.\n";
}

}  // namespace engine::leaderboard
