#pragma once
// Why a runner ended (or why a request failed). The printable names are shown to players.
#include <cstdint>
#include <string_view>

namespace engine::net {

enum class ShutdownReason : uint8_t {
  Ok = 0,
  Error = 1,
  GameNotFound = 2,
  GameIsFull = 3,
  GameClosed = 4,
  ServerUnreachable = 5,
  ConnectionTimeout = 6,
  Disconnected = 7,
  IncompatibleVersion = 8,
  InvalidArguments = 9,
};

inline constexpr uint8_t kShutdownReasonCount = 10;

std::string_view ShutdownReasonName(ShutdownReason reason);

}  // namespace engine::net
