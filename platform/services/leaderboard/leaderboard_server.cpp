#include "platform/services/leaderboard/leaderboard_server.h"

#include "platform/services/leaderboard/http_server.h"
#include "platform/services/leaderboard/leaderboard_service.h"
#include "platform/services/leaderboard/leaderboard_store.h"

namespace engine::leaderboard {

std::unique_ptr<LeaderboardServer> LeaderboardServer::Open(const LeaderboardConfig& config,
                                                           std::shared_ptr<const Clock> clock, std::string& error) {
  std::unique_ptr<LeaderboardServer> server(new LeaderboardServer());
  server->clock_ = std::move(clock);
  server->threads_ = config.threads;
  LeaderboardServer* self = server.get();
  // Bind before touching the database, so a second copy on a taken port leaves the file alone.
  server->http_ = HttpServer::Listen(
      config.address, config.port, config.http, config.limits.maxBodyBytes,
      [self](const ServiceRequest& request) { return self->service_->Handle(request); }, error);
  if (!server->http_) return nullptr;
  server->port_ = server->http_->port();
  server->store_ = LeaderboardStore::Open(config.database, error);
  if (!server->store_) return nullptr;
  server->service_ = std::make_unique<LeaderboardService>(*server->store_, *server->clock_, config.limits);
  server->http_->Every(config.tokenSweepSeconds, [self] { self->service_->Sweep(); });
  return server;
}

LeaderboardServer::~LeaderboardServer() {
  Stop();
  if (thread_.joinable()) thread_.join();
  // The HTTP server goes first: nothing may call the service once it is gone.
  http_.reset();
}

void LeaderboardServer::Run() { http_->Run(threads_); }

void LeaderboardServer::Start() {
  // The socket already listens: callers may connect at once.
  thread_ = std::thread([this] { Run(); });
}

void LeaderboardServer::Stop() {
  if (http_) http_->Stop();
}

}  // namespace engine::leaderboard
