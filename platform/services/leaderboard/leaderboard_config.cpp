#include "platform/services/leaderboard/leaderboard_config.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::leaderboard {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !(value >= min && value <= max)) return false;
  out = value;
  return true;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A board id: 1 to 64 characters of letters, digits, '_' and '-'.
bool IsBoardId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

bool ParseBoards(const std::string& text, std::vector<std::string>& out) {
  std::vector<std::string> boards;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    item = Trim(item);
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
    ok = ParseNumber<uint16_t>(value, c.port, 0, 65535);
  } else if (key == "db") {
    ok = !value.empty() && value.size() < 4096;
    if (ok) c.database = value;
  } else if (key == "threads") {
    ok = ParseNumber<int>(value, c.threads, 1, 256);
  } else if (key == "boards") {
    ok = ParseBoards(value, l.boards);
  } else if (key == "access-token-seconds") {
    ok = ParseNumber<double>(value, l.accessTokenSeconds, 1.0, 30.0 * 24 * 3600);
  } else if (key == "refresh-token-seconds") {
    ok = ParseNumber<double>(value, l.refreshTokenSeconds, 1.0, 365.0 * 24 * 3600);
  } else if (key == "max-page-size") {
    ok = ParseNumber<int>(value, l.maxPageSize, 1, 1000);
  } else if (key == "max-score") {
    ok = ParseNumber<double>(value, l.maxScore, 1.0, 1e15);
  } else if (key == "max-body-bytes") {
    ok = ParseNumber<size_t>(value, l.maxBodyBytes, 256, 1 << 20);
  } else if (key == "max-name-characters") {
    ok = ParseNumber<size_t>(value, l.maxNameCharacters, 1, 256);
  } else {
    return "unknown setting '" + key + "'";
  }
  return ok ? std::string() : "bad value '" + value + "' for '" + key + "'";
}

}  // namespace

std::string ApplyLeaderboardConfigText(const std::string& text, LeaderboardConfig& config) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return "line " + std::to_string(number) + ": expected key = value";
    const std::string error = Apply(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), config);
    if (!error.empty()) return "line " + std::to_string(number) + ": " + error;
  }
  return {};
}

LeaderboardConfigResult ParseLeaderboardArguments(const std::vector<std::string>& args) {
  LeaderboardConfigResult result;
  LeaderboardConfig config;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string configFile;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.helpRequested = true;
      return result;
    }
    if (arg.rfind("--", 0) != 0 || i + 1 >= args.size()) {
      result.error = "expected --key value, got '" + arg + "'";
      return result;
    }
    const std::string key = arg.substr(2);
    const std::string value = args[++i];
    if (key == "config") configFile = value;
    else settings.emplace_back(key, value);
  }
  if (!configFile.empty()) {
    std::ifstream file(configFile);
    if (!file) {
      result.error = "cannot read config file '" + configFile + "'";
      return result;
    }
    std::stringstream text;
    text << file.rdbuf();
    const std::string error = ApplyLeaderboardConfigText(text.str(), config);
    if (!error.empty()) {
      result.error = configFile + ": " + error;
      return result;
    }
  }
  for (const auto& [key, value] : settings) {
    const std::string error = Apply(key, value, config);
    if (!error.empty()) {
      result.error = error;
      return result;
    }
  }
  result.config = config;
  return result;
}

std::string LeaderboardUsage() {
  return "usage: zorp-leaderboard [--config FILE] [--address HOST] [--port N] [--db FILE] [--threads N]\n"
         "                        [--boards ID,ID] [--access-token-seconds S] [--refresh-token-seconds S]\n"
         "                        [--max-page-size N] [--max-score N] [--max-body-bytes N]\n"
         "                        [--max-name-characters N]\n"
         "A config file holds the same keys as 'key = value' lines; the command line wins.\n";
}

}  // namespace engine::leaderboard
