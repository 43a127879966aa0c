/*
 * Maps each shutdown reason to a fixed text that stays valid for the whole run, as the views point
 * at string literals.
 */
#include "platform/net/client/shutdown_reason.h"

namespace engine::net {

std::string_view ShutdownReasonName(ShutdownReason reason) {
  switch (reason) {
    case ShutdownReason::Ok: return "Ok";
    case ShutdownReason::Error: return "Error";
    case ShutdownReason::GameNotFound: return "GameNotFound";
    case ShutdownReason::GameIsFull: return "GameIsFull";
    case ShutdownReason::GameClosed: return "GameClosed";
    case ShutdownReason::ServerUnreachable: return "ServerUnreachable";
    case ShutdownReason::ConnectionTimeout: return "ConnectionTimeout";
    case ShutdownReason::Disconnected: return "Disconnected";
    case ShutdownReason::IncompatibleVersion: return "IncompatibleVersion";
    case ShutdownReason::InvalidArguments: return "InvalidArguments";
  }
  // Reached only by a value outside the enum, such as an unchecked cast from a number.
  return "Error";
}

}  // namespace engine::net
