/*
 * Turns settings text into a ServiceConfig. The command line and the config file both end in
 * Apply, which checks one key against its range and writes the field, so a key behaves the same in
 * both. ParseServiceArguments then checks the rules that span several settings, which can only be
 * judged once all of them are in.
 */
#include "platform/net/service/service_config.h"

#include "platform/engine/data/key_value_config.h"

namespace engine::net {
namespace {

// One setting; returns an error text or empty.
std::string Apply(const std::string& key, const std::string& value, ServiceConfig& c) {
  ServiceLimits& l = c.limits;
  bool ok = true;
  if (key == "address") {
    ok = !value.empty() && value.size() < 256;
    if (ok) c.address = value;
  } else if (key == "port") {
    ok = ParseNumber<uint16_t>(value, c.port, 1, 65535);
  } else if (key == "websocket-port") {
    // Unlike port, 0 is allowed here, as it turns WebSocket off.
    ok = ParseNumber<uint16_t>(value, c.websocketPort, 0, 65535);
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
    // The lower bound is one message of the largest size, so no setting can make the byte rate
    // smaller than a single legal message.
    ok = ParseNumber<size_t>(value, l.maxBytesPerSecond, kMaxMessageBytes, 1000000000);
  } else if (key == "max-objects-per-player") {
    ok = ParseNumber<size_t>(value, l.maxObjectsPerPlayer, 1, 65535);
  } else if (key == "max-queued-bytes") {
    ok = ParseNumber<size_t>(value, l.maxQueuedBytes, 2 * kMaxMessageBytes, 1000000000);
  } else if (key == "peer-timeout") {
    ok = ParseNumber<double>(value, l.peerTimeoutSeconds, 0.5, 600.0);
  } else {
    return "unknown setting '" + key + "'";
  }
  return ok ? std::string() : "bad value '" + value + "' for '" + key + "'";
}

}  // namespace

std::string ApplyConfigText(const std::string& text, ServiceConfig& config) {
  return ApplyKeyValueText(text, [&config](const std::string& key, const std::string& value) {
    return Apply(key, value, config);
  });
}

ConfigResult ParseServiceArguments(const std::vector<std::string>& args) {
  ConfigResult result;
  // Filled as a local and handed out only after every check has passed, so a result never carries
  // a half-applied config.
  ServiceConfig config;
  const KeyValueArgumentsResult applied = ApplyKeyValueArguments(
      args, [&config](const std::string& key, const std::string& value) { return Apply(key, value, config); });
  result.helpRequested = applied.helpRequested;
  // A help request also ends here with config empty, and the error text may be empty too, so
  // callers must look at helpRequested.
  if (applied.helpRequested || !applied.error.empty()) {
    result.error = applied.error;
    return result;
  }
  // Thread i listens on port + i, so the last port is port + threads - 1: port 65530 with 6
  // threads ends at 65535 and passes, with 7 it is refused.
  if (config.port + config.threads - 1 > 65535) {
    result.error = "the service threads' ports run past 65535";
    return result;
  }
  if (config.websocketPort != 0 && config.threads > 1) {
    // A redirect names another thread's ENet port, which a page cannot follow.
    result.error = "a WebSocket port serves one service thread only";
    return result;
  }
  result.config = config;
  return result;
}

// Written by hand beside Apply, so a key added there has to be added here as well.
std::string ServiceUsage() {
  return "usage: zorp-server [--config FILE] [--address HOST] [--port N] [--websocket-port N]\n"
         "                   [--threads N] [--max-sessions N] [--max-peers N] [--max-peers-per-address N] [--max-message-bytes N]\n"
         "                   [--max-messages-per-second N] [--max-bytes-per-second N]\n"
         "                   [--max-objects-per-player N] [--max-queued-bytes N] [--peer-timeout SECONDS]\n"
         "A config file holds the same keys as 'key = value' lines; the command line wins.\n";
}

}  // namespace engine::net
