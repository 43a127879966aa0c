#include "platform/net/service/service_config.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine::net {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseSeconds(const std::string& text, double& out) {
  try {
    size_t used = 0;
    const double v = std::stod(text, &used);
    if (used != text.size() || !(v >= 0.5 && v <= 600.0)) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// One setting; returns an error text or empty.
std::string Apply(const std::string& key, const std::string& value, ServiceConfig& c) {
  ServiceLimits& l = c.limits;
  bool ok = true;
  if (key == "address") {
    ok = !value.empty() && value.size() < 256;
    if (ok) c.address = value;
  } else if (key == "port") {
    ok = ParseNumber<uint16_t>(value, c.port, 1, 65535);
  } else if (key == "threads") {
    ok = ParseNumber<size_t>(value, c.threads, 1, 64);
  } else if (key == "max-sessions") {
    ok = ParseNumber<size_t>(value, l.maxSessions, 1, 1000000);
  } else if (key == "max-peers") {
    ok = ParseNumber<size_t>(value, l.maxPeers, 1, 4095);  // ENet's own peer ceiling
  } else if (key == "max-peers-per-address") {
    ok = ParseNumber<size_t>(value, c.maxPeersPerAddress, 1, 4095);
  } else if (key == "max-message-bytes") {
    ok = ParseNumber<size_t>(value, l.maxMessageBytes, 64, kMaxMessageBytes);
  } else if (key == "max-messages-per-second") {
    ok = ParseNumber<uint32_t>(value, l.maxMessagesPerSecond, 10, 100000);
  } else if (key == "max-bytes-per-second") {
    ok = ParseNumber<size_t>(value, l.maxBytesPerSecond, kMaxMessageBytes, 1000000000);
  } else if (key == "max-objects-per-player") {
    ok = ParseNumber<size_t>(value, l.maxObjectsPerPlayer, 1, 65535);
  } else if (key == "peer-timeout") {
    ok = ParseSeconds(value, l.peerTimeoutSeconds);
  } else {
    return "unknown setting '" + key + "'";
  }
  return ok ? std::string() : "bad value '" + value + "' for '" + key + "'";
}

}  // namespace

std::string ApplyConfigText(const std::string& text, ServiceConfig& config) {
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

ConfigResult ParseServiceArguments(const std::vector<std::string>& args) {
  ConfigResult result;
  ServiceConfig config;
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
    const std::string error = ApplyConfigText(text.str(), config);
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
  if (config.port + config.threads - 1 > 65535) {
    result.error = "the service threads' ports run past 65535";
    return result;
  }
  result.config = config;
  return result;
}

std::string ServiceUsage() {
  return "usage: zorp-server [--config FILE] [--address HOST] [--port N] [--threads N] [--max-sessions N]\n"
         "                   [--max-peers N] [--max-peers-per-address N] [--max-message-bytes N]\n"
         "                   [--max-messages-per-second N] [--max-bytes-per-second N]\n"
         "                   [--max-objects-per-player N] [--peer-timeout SECONDS]\n"
         "A config file holds the same keys as 'key = value' lines; the command line wins.\n";
}

}  // namespace engine::net
