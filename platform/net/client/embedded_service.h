#pragma once
// The embedded default: when the configured service address is on this machine and nothing
// serves it, the game hosts the session service itself, on a thread of its own, so two copies of
// the game on one machine meet with no set-up.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/service/session_service.h"

namespace engine::net {

class EmbeddedService {
 public:
  // Starts a service on host:port when the address can be bound here: it is a local address and
  // no other service holds it. Null otherwise (somebody serves it, or it is another machine).
  // With a `websocketPort` the service also takes browser pages there (WebSocket over TCP); when
  // that port cannot be bound the service runs for ENet alone, with a warning.
  static std::unique_ptr<EmbeddedService> StartIfAbsent(const std::string& host, uint16_t port,
                                                        ServiceLimits limits = {}, uint16_t websocketPort = 0);
  // Hosts the service in `slot` when it holds none and nobody serves host:port any more (the
  // copy that hosted it has closed). Cheap when somebody else serves: the bind fails at once.
  static void EnsureHosted(std::unique_ptr<EmbeddedService>& slot, const std::string& host, uint16_t port,
                           uint16_t websocketPort = 0);
  ~EmbeddedService();
  EmbeddedService(const EmbeddedService&) = delete;
  EmbeddedService& operator=(const EmbeddedService&) = delete;

 private:
  EmbeddedService() = default;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace engine::net
