#include "platform/net/client/embedded_service.h"


#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/net/service/service_loop.h"
#include "platform/net/transport/enet_transport.h"

namespace engine::net {

std::unique_ptr<EmbeddedService> EmbeddedService::StartIfAbsent(const std::string& host, uint16_t port,
                                                                ServiceLimits limits) {
  // Binding answers both questions at once: a foreign address or a port in use both fail.
  std::shared_ptr<EnetTransport> transport = EnetTransport::Listen(host, port, limits.maxPeers);
  if (!transport) return nullptr;
  std::unique_ptr<EmbeddedService> service(new EmbeddedService());
  std::atomic<bool>& stop = service->stop_;
  service->thread_ = std::thread([transport, limits, &stop] {
    SteadyClock clock;
    SessionService core(*transport, clock, limits);
    RunServiceLoop(core, *transport, clock, stop);
  });
  Log::Info("hosting the session service on " + host + ":" + std::to_string(port));
  return service;
}

void EmbeddedService::EnsureHosted(std::unique_ptr<EmbeddedService>& slot, const std::string& host, uint16_t port) {
  if (!slot) slot = StartIfAbsent(host, port);
}

EmbeddedService::~EmbeddedService() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine::net
