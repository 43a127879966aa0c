/*
 * Sends chosen bytes over a loopback TCP connection and cuts whole answers out of what comes back.
 * Receive appends to pending_, and Read takes one answer off its front, leaving any further bytes
 * for the next Read. ClosedWithin reads the socket directly and throws the data away, so wanted
 * answers have to be read before it is called.
 */
#include "tests/platform/services/leaderboard/raw_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace engine::leaderboard::testing {
namespace {

// The steady clock doesn't follow changes to the system time, so deadlines built on it neither
// jump nor stall.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter because tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The first matching line wins, and only spaces before the value are dropped: "content-length:
// 12" gives "12" for "Content-Length".
std::string RawResponse::Header(std::string_view name) const {
  size_t at = 0;
  while (at < headers.size()) {
    // Read cuts the block off before the blank line, so the last line has no line break and the
    // search result is clamped to the block's size.
    const size_t end = std::min(headers.find("\r\n", at), headers.size());
    const std::string_view line(headers.data() + at, end - at);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && SameText(line.substr(0, colon), name)) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    at = end + 2;
  }
  return {};
}

RawHttpClient::RawHttpClient(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int yes = 1;
  // Without this, a small second write could be held back until the first is acknowledged, which
  // would distort timings of requests sent in parts.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return;
  }
  // Stored only once connected, so ok() means connected and the destructor never closes a
  // descriptor the failure path has already closed.
  fd_ = fd;
}

RawHttpClient::~RawHttpClient() {
  if (fd_ >= 0) close(fd_);
}

bool RawHttpClient::Send(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return fd_ >= 0;
}

bool RawHttpClient::Receive(double seconds) {
  pollfd p{fd_, POLLIN, 0};
  if (fd_ < 0 || poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
  char chunk[16384];
  const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  pending_.append(chunk, static_cast<size_t>(n));
  return true;
}

// One deadline covers head and body together. Bytes are removed only on success, so after a
// time-out a later Read can go on with what has already arrived.
std::optional<RawResponse> RawHttpClient::Read(double seconds, bool afterHead) {
  const double deadline = Now() + seconds;
  size_t headerEnd;
  while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos)
    if (!Receive(std::max(0.0, deadline - Now()))) return std::nullopt;
  RawResponse r;
  // "HTTP/1.1 200" is 12 characters long and its status starts at offset 9.
  if (pending_.compare(0, 5, "HTTP/") != 0 || pending_.size() < 12) return std::nullopt;
  r.status = std::atoi(pending_.c_str() + 9);
  const size_t firstLineEnd = pending_.find("\r\n");
  r.headers = pending_.substr(firstLineEnd + 2, headerEnd - firstLineEnd - 2);
  // An absent Content-Length reads as "", which strtoull turns into 0: the answer then has an
  // empty body.
  const size_t length = static_cast<size_t>(std::strtoull(r.Header("Content-Length").c_str(), nullptr, 10));
  // An answer to HEAD may state the length of a body it doesn't carry; waiting for that body would
  // use up the deadline.
  const bool bodyless = afterHead || r.status == 204 || r.status == 304;
  // With the blank line found at 60 and a length of 5, the answer ends at 60 + 4 + 5 = 69.
  const size_t total = headerEnd + 4 + (bodyless ? 0 : length);
  while (pending_.size() < total)
    if (!Receive(std::max(0.0, deadline - Now()))) return std::nullopt;
  r.body = pending_.substr(headerEnd + 4, total - headerEnd - 4);
  pending_.erase(0, total);
  return r;
}

bool RawHttpClient::ClosedWithin(double seconds) {
  const double deadline = Now() + seconds;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    const double left = deadline - Now();
    if (left <= 0 || poll(&p, 1, static_cast<int>(left * 1000)) <= 0) return false;
    char chunk[4096];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    // An orderly close gives 0 and a reset gives a negative result; both count as closed. Data
    // that comes first is discarded and the wait goes on.
    if (n <= 0) return true;
  }
}

std::string RawHttpClient::Request(std::string_view method, std::string_view target, std::string_view body,
                                   std::string_view extraHeaders) {
  std::string r;
  r.append(method).append(" ").append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  // Pasted in as given, so each extra header must bring its own "\r\n".
  r.append(extraHeaders);
  // A POST states its length even when the body is empty, as Content-Length: 0.
  if (!body.empty() || method == "POST")
    r.append("Content-Type: application/json\r\nContent-Length: ").append(std::to_string(body.size())).append("\r\n");
  r.append("\r\n").append(body);
  return r;
}

}  // namespace engine::leaderboard::testing
