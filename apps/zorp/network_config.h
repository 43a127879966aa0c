#pragma once
// Where the game finds the session service, and the app version its sessions are partitioned by:
// data/config/network.json, {"serviceAddress": "127.0.0.1", "servicePort": 27700, "websocketPort": 27701,
// "appVersion": "1"}.
//
// The file is untrusted: a missing or unreadable file, a value of the wrong type or out of range
// logs one clear warning and keeps that value's default.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/net/service/service_config.h"

namespace zorp {

struct NetworkConfig {
  static constexpr const char* kFileName = "network.json";

  std::string serviceAddress = "127.0.0.1";
  uint16_t servicePort = engine::net::kDefaultServicePort;
  // Where browser pages reach the session service (WebSocket, TCP); a copy of the game that hosts
  // the service listens there too. 0: no WebSocket listener.
  uint16_t websocketPort = 0;
  std::string appVersion = "1";
};

NetworkConfig ParseNetworkConfig(std::string_view text);
NetworkConfig ReadNetworkConfig(const std::filesystem::path& file);

}  // namespace zorp
