/*
 * Runs a session service on a background thread inside the game process. The listening transports
 * are opened on the caller's thread, so a failed bind comes back as null before any thread exists.
 * The thread then owns the clock, the combined transport and the service core, and shares only the
 * stop flag with the EmbeddedService object.
 */
#include "platform/net/client/embedded_service.h"

#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/net/service/service_loop.h"
#include "platform/net/transport/combined_transport.h"
#include "platform/net/transport/enet_transport.h"
#include "platform/net/transport/websocket_transport.h"

namespace engine::net {

std::unique_ptr<EmbeddedService> EmbeddedService::StartIfAbsent(const std::string& host, uint16_t port,
                                                                ServiceLimits limits, uint16_t websocketPort) {
  // Binding answers both questions at once: a foreign address or a port in use both fail.
  EnetOptions options;
  options.maxQueuedBytes = limits.maxQueuedBytes;
  std::shared_ptr<EnetTransport> enet = EnetTransport::Listen(host, port, limits.maxPeers, options);
  if (!enet) return nullptr;
  std::shared_ptr<WebSocketTransport> websocket;
  if (websocketPort != 0) {
    // The peer limit is given to each transport separately.
    websocket = WebSocketTransport::Listen(host, websocketPort, limits.maxPeers);
    if (!websocket)
      Log::Warning("cannot take WebSocket connections on " + host + ":" + std::to_string(websocketPort) +
                   "; the hosted session service serves ENet only");
  }
  std::unique_ptr<EmbeddedService> service(new EmbeddedService());
  // The thread refers to the flag inside the heap object, so moving the unique_ptr is harmless;
  // the destructor joins before the flag goes away.
  std::atomic<bool>& stop = service->stop_;
  service->thread_ = std::thread([enet, websocket, limits, &stop] {
    SteadyClock clock;
    std::vector<Transport*> parts{enet.get()};
    if (websocket) parts.push_back(websocket.get());
    CombinedTransport transport(parts);
    SessionService core(transport, clock, limits);
    RunServiceLoop(core, transport, clock, stop);
  });
  Log::Info("hosting the session service on " + host + ":" + std::to_string(port) +
            (websocket ? " (WebSocket on port " + std::to_string(websocketPort) + ")" : ""));
  return service;
}

void EmbeddedService::EnsureHosted(std::unique_ptr<EmbeddedService>& slot, const std::string& host, uint16_t port,
                                   uint16_t websocketPort) {
  // A failed start leaves the slot empty, so a later call tries again.
  if (!slot) slot = StartIfAbsent(host, port, {}, websocketPort);
}

EmbeddedService::~EmbeddedService() {
  stop_ = true;
  // Blocks until the service loop has seen the flag and returned.
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine::net
