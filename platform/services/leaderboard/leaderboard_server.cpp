#include "platform/services/leaderboard/leaderboard_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/base/log.h"
#include "platform/services/leaderboard/leaderboard_service.h"
#include "platform/services/leaderboard/leaderboard_store.h"

namespace engine::leaderboard {
namespace {

constexpr time_t kSocketTimeoutSeconds = 5;

// The refusals HTTP itself makes, in the service's words.
ServiceResponse HttpRefusal(int status) {
  switch (status) {
    case 403: return ErrorResponse(status, "forbidden", "pages from this origin may not call the service");
    case 404: return ErrorResponse(status, "not_found", "no such resource");
    case 413: return ErrorResponse(status, "payload_too_large", "the request is too large");
    case 414: return ErrorResponse(status, "payload_too_large", "the address is too long");
    default:
      if (status >= 500) return ErrorResponse(status, "internal", "the service could not answer");
      return ErrorResponse(status, "bad_request", "malformed request");
  }
}

}  // namespace

std::unique_ptr<LeaderboardServer> LeaderboardServer::Open(const LeaderboardConfig& config,
                                                           std::shared_ptr<const Clock> clock, std::string& error) {
  std::unique_ptr<LeaderboardServer> server(new LeaderboardServer());
  server->clock_ = std::move(clock);
  server->http_ = std::make_unique<httplib::Server>();
  httplib::Server& http = *server->http_;
  // Address reuse only: the library's default also shares the port, which would let a second
  // service bind beside a running one instead of finding it taken.
  http.set_socket_options([](socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Bind before touching the database, so a second copy on a taken port leaves the file alone.
  if (config.port == 0) {
    const int port = http.bind_to_any_port(config.address);
    if (port <= 0) {
      error = "cannot listen on " + config.address;
      return nullptr;
    }
    server->port_ = static_cast<uint16_t>(port);
  } else {
    if (!http.bind_to_port(config.address, config.port)) {
      error = "cannot listen on " + config.address + ":" + std::to_string(config.port);
      return nullptr;
    }
    server->port_ = config.port;
  }
  server->store_ = LeaderboardStore::Open(config.database, error);
  if (!server->store_) return nullptr;
  server->service_ = std::make_unique<LeaderboardService>(*server->store_, *server->clock_, config.limits);

  LeaderboardService& service = *server->service_;
  const int threads = config.threads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http.set_payload_max_length(config.limits.maxBodyBytes);
  http.set_read_timeout(kSocketTimeoutSeconds);
  http.set_write_timeout(kSocketTimeoutSeconds);
  const auto handle = [&service](const httplib::Request& req, httplib::Response& res) {
    ServiceRequest request;
    request.method = req.method;
    request.path = req.path;
    for (const auto& [key, value] : req.params) request.query.emplace(key, value);
    request.authorization = req.get_header_value("Authorization");
    request.body = req.body;
    const ServiceResponse answer = service.Handle(request);
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  };
  // Browser pages from the configured origins may call in: their preflight is answered here, and
  // every answer to them names the origin. Other origins get no permission, so their pages'
  // requests fail in the browser.
  const auto allowed = [origins = config.allowedOrigins](const httplib::Request& req) {
    const std::string origin = req.get_header_value("Origin");
    return !origin.empty() && std::find(origins.begin(), origins.end(), origin) != origins.end();
  };
  http.set_pre_routing_handler([allowed](const httplib::Request& req, httplib::Response& res) {
    if (req.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
    if (!allowed(req)) {
      const ServiceResponse answer = HttpRefusal(403);
      res.status = 403;
      res.set_content(answer.body, "application/json");
      return httplib::Server::HandlerResponse::Handled;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
    res.set_header("Access-Control-Allow-Methods", "GET, POST");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
    res.set_header("Vary", "Origin");
    return httplib::Server::HandlerResponse::Handled;
  });
  http.set_post_routing_handler([allowed](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Vary", "Origin");
    if (allowed(req)) res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
  });
  http.Get(".*", handle);
  http.Post(".*", handle);
  http.Put(".*", handle);
  http.Patch(".*", handle);
  http.Delete(".*", handle);
  // What HTTP itself refuses (a body over the cap, a malformed request) gets the same JSON form.
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const ServiceResponse answer = HttpRefusal(res.status);
    res.set_content(answer.body, "application/json");
    return httplib::Server::HandlerResponse::Handled;
  }));
  return server;
}

LeaderboardServer::~LeaderboardServer() {
  // A stop that lands before the serving loop runs is lost, so keep asking until it has ended.
  while (thread_.joinable() && !finished_) {
    Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (thread_.joinable()) thread_.join();
}

bool LeaderboardServer::Run() { return http_->listen_after_bind(); }

void LeaderboardServer::Start() {
  // The socket already listens: callers may connect at once.
  thread_ = std::thread([this] {
    if (!Run()) Log::Error("leaderboard: serving failed");
    finished_ = true;
  });
}

void LeaderboardServer::Stop() { http_->stop(); }

}  // namespace engine::leaderboard
