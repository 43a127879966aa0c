#pragma once
// A bare HTTP/1.1 client on one loopback socket, for tests and the load generator that must send
// exactly the bytes they choose (part of a request, a lying Content-Length) and time the answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::leaderboard::testing {

struct RawResponse {
  int status = 0;
  std::string headers;  // the header block, lines as sent
  std::string body;
  // A header's value ("" when absent); the name is matched without regard to case.
  std::string Header(std::string_view name) const;
};

class RawHttpClient {
 public:
  // Connects to 127.0.0.1:port; ok() is false when that fails.
  explicit RawHttpClient(uint16_t port);
  ~RawHttpClient();
  RawHttpClient(const RawHttpClient&) = delete;
  RawHttpClient& operator=(const RawHttpClient&) = delete;

  bool ok() const { return fd_ >= 0; }
  bool Send(std::string_view bytes);
  // The next whole answer (Content-Length framed; no body after HEAD), or none when the
  // connection closed, the answer was malformed or `seconds` passed.
  std::optional<RawResponse> Read(double seconds, bool afterHead = false);
  // True when the service closed the connection (or reset it) within `seconds`.
  bool ClosedWithin(double seconds);

  // A whole request with a Content-Length body.
  static std::string Request(std::string_view method, std::string_view target, std::string_view body = {},
                             std::string_view extraHeaders = {});

 private:
  // Waits up to `seconds` for bytes and appends them; false on close, error or time-out.
  bool Receive(double seconds);
  int fd_ = -1;
  std::string pending_;
};

}  // namespace engine::leaderboard::testing
