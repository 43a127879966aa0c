#pragma once
// zorp-server settings from its command line and an optional config file of "key = value" lines.
// Every key works in both places ("--max-sessions 10" or "max-sessions = 10"); the command line
// wins over the file. Unknown keys and bad values are errors with a message, never a guess.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/service/session_service.h"

namespace engine::net {

inline constexpr uint16_t kDefaultServicePort = 27700;

struct ServiceConfig {
  std::string address = "127.0.0.1";
  uint16_t port = kDefaultServicePort;
  size_t threads = 1;  // service threads, thread i on port + i; the limits hold per thread
  // Connections from one IP address, handshakes included. Players behind one shared address (a
  // school, a carrier's NAT) must not meet it; the handshake limit, the rate limits and the
  // output budget per peer are what bound a single address's cost.
  size_t maxPeersPerAddress = 1024;
  // Browser pages connect here over WebSocket (TCP), beside ENet on `port`; 0: not at all.
  uint16_t websocketPort = 0;
  ServiceLimits limits;
};

struct ConfigResult {
  std::optional<ServiceConfig> config;
  std::string error;  // set when config is empty
  bool helpRequested = false;
};

ConfigResult ParseServiceArguments(const std::vector<std::string>& args);
// Applies "key = value" lines (# starts a comment) on top of `config`.
std::string ApplyConfigText(const std::string& text, ServiceConfig& config);
std::string ServiceUsage();

}  // namespace engine::net
