// zorp-server: the session service as a standalone process. Logs go to stdout; SIGINT and
// SIGTERM stop it cleanly (connected peers are told at once instead of timing out).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/net/service/service_config.h"
#include "platform/net/service/service_loop.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/enet_transport.h"

namespace {

std::atomic<bool> stopRequested{false};  // lock-free, so a signal handler may set it

void OnSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  using namespace engine::net;
  engine::Log::SetSink([](const engine::LogEntry& entry) {
    std::printf("[%s] %s\n", engine::LogLevelName(entry.level), entry.text.c_str());
    std::fflush(stdout);
  });
  const ConfigResult parsed = ParseServiceArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.helpRequested) {
    std::fputs(ServiceUsage().c_str(), stdout);
    return 0;
  }
  if (!parsed.config) {
    std::fprintf(stderr, "zorp-server: %s\n%s", parsed.error.c_str(), ServiceUsage().c_str());
    return 2;
  }
  const ServiceConfig& config = *parsed.config;
  EnetOptions options;
  options.maxPeersPerAddress = config.maxPeersPerAddress;
  auto transport = EnetTransport::Listen(config.address, config.port, config.limits.maxPeers, options);
  if (!transport) {
    engine::Log::Error("cannot listen on " + config.address + ":" + std::to_string(config.port));
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::SteadyClock clock;
  SessionService service(*transport, clock, config.limits);
  engine::Log::Info("zorp-server listening on " + config.address + ":" + std::to_string(config.port));
  RunServiceLoop(service, *transport, clock, stopRequested);
  engine::Log::Info("zorp-server stopping");
  return 0;
}
