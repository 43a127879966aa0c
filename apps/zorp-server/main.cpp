// zorp-server: the session service as a standalone process, on one or more service threads. Logs
// go to stdout; SIGINT and SIGTERM stop it cleanly (connected peers are told at once instead of
// timing out).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/net/service/service_config.h"
#include "platform/net/service/service_loop.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/combined_transport.h"
#include "platform/net/transport/enet_transport.h"
#include "platform/net/transport/websocket_transport.h"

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
  options.maxQueuedBytes = config.limits.maxQueuedBytes;
  // One ENet host per service thread, on consecutive ports; every session lives on one of them.
  std::vector<std::unique_ptr<EnetTransport>> transports;
  std::vector<uint16_t> ports;
  for (size_t i = 0; i < config.threads; ++i) {
    const uint16_t port = static_cast<uint16_t>(config.port + i);
    transports.push_back(EnetTransport::Listen(config.address, port, config.limits.maxPeers, options));
    if (!transports.back()) {
      engine::Log::Error("cannot listen on " + config.address + ":" + std::to_string(port));
      return 1;
    }
    ports.push_back(port);
  }
  // Browser pages meet the desktop's peers in the same sessions: thread 0 also takes WebSocket
  // connections (the configuration allows it with one thread only).
  std::unique_ptr<WebSocketTransport> websocket;
  std::unique_ptr<CombinedTransport> combined;
  std::vector<Transport*> serviceTransports;
  for (auto& t : transports) serviceTransports.push_back(t.get());
  if (config.websocketPort != 0) {
    WebSocketOptions websocketOptions;
    websocketOptions.maxPeersPerAddress = config.maxPeersPerAddress;
    websocket = WebSocketTransport::Listen(config.address, config.websocketPort, config.limits.maxPeers, websocketOptions);
    if (!websocket) {
      engine::Log::Error("cannot listen for WebSocket connections on " + config.address + ":" +
                         std::to_string(config.websocketPort));
      return 1;
    }
    combined = std::make_unique<CombinedTransport>(std::vector<Transport*>{transports[0].get(), websocket.get()});
    serviceTransports[0] = combined.get();
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::SteadyClock clock;
  SessionDirectory directory(ports);
  std::vector<std::unique_ptr<SessionService>> services;
  for (size_t i = 0; i < config.threads; ++i) {
    // A lone thread keeps no directory: nothing to share, and no start is ever redirected.
    const ServiceThread thread{config.threads > 1 ? &directory : nullptr, i};
    services.push_back(std::make_unique<SessionService>(*serviceTransports[i], clock, config.limits, 0x5eed, thread));
  }
  std::string where = config.address + ":" + std::to_string(config.port);
  if (config.threads > 1)
    where += " (" + std::to_string(config.threads) + " service threads, ports " + std::to_string(ports.front()) + "-" +
             std::to_string(ports.back()) + ")";
  if (websocket) where += ", WebSocket on port " + std::to_string(config.websocketPort);
  engine::Log::Info("zorp-server listening on " + where);
  std::vector<std::thread> threads;
  for (size_t i = 1; i < config.threads; ++i)
    threads.emplace_back([&, i] { RunServiceLoop(*services[i], *serviceTransports[i], clock, stopRequested); });
  RunServiceLoop(*services[0], *serviceTransports[0], clock, stopRequested);
  for (auto& t : threads) t.join();
  engine::Log::Info("zorp-server stopping");
  return 0;
}
