#pragma once
// The leaderboard's HTTP/1.1 server: event-driven on a few threads (Asio and Beast), so a
// connection costs a socket and a buffer, never a thread. Each request has one deadline for its
// headers and body together; connections are capped in all and per address; a body declared
// larger than the cap is refused at once with 413; answers go out in one write with Nagle off, so
// keep-alive clients never wait for a delayed acknowledgement. Stop() stops accepting, closes
// connections that are between or part-way through receiving requests, lets requests being
// answered finish, and gives up on stragglers after a grace period.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/leaderboard/leaderboard_config.h"
#include "platform/services/leaderboard/leaderboard_service.h"

namespace engine::leaderboard {

class HttpServer {
 public:
  using Handler = std::function<ServiceResponse(const ServiceRequest&)>;

  // Binds and listens on address:port (0: any free port); null with `error` set when it cannot.
  // `handler` is called on the server's threads, several at once.
  static std::unique_ptr<HttpServer> Listen(const std::string& address, uint16_t port, const HttpLimits& limits,
                                            size_t maxBodyBytes, Handler handler, std::string& error);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  uint16_t port() const;
  // Calls `task` every `seconds` on a server thread while serving. Before Run() only.
  void Every(double seconds, std::function<void()> task);
  // Serves on `threads` threads (this one among them) until Stop() has drained the connections.
  void Run(int threads);
  // From any thread, any number of times, before or during Run(). Run() returns within the grace
  // period (1.5 s) of the first call.
  void Stop();

  static constexpr double kStopGraceSeconds = 1.5;

  struct State;  // the sockets, sessions and counters; defined with the implementation

 private:
  explicit HttpServer(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace engine::leaderboard
