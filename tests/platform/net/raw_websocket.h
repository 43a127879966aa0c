#pragma once
// A TCP socket that speaks WebSocket by hand for the hostile-input tests: it can send any frame,
// well formed or not, and tell when the other side has closed. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::net::testing {

class RawWebSocket {
 public:
  // Connects from `from` (a loopback address) to 127.0.0.1:port; ok() says whether it did.
  explicit RawWebSocket(uint16_t port, const char* from = "127.0.0.1") {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawWebSocket() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

  bool SendRaw(const std::string& bytes) {
    return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  // The opening handshake; true when the answer is "101 Switching Protocols".
  bool Upgrade() {
    SendRaw(
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    std::string answer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (answer.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < end) {
      char c;
      if (!Readable(20)) continue;
      if (::recv(fd_, &c, 1, 0) != 1) return false;
      answer += c;
    }
    return answer.rfind("HTTP/1.1 101", 0) == 0;
  }

  struct Frame {
    uint8_t opcode = 2;  // binary
    std::string payload;
    bool fin = true;
    bool masked = true;                    // a client must mask
    uint8_t reserved = 0;                  // the three RSV bits
    uint64_t declaredLength = UINT64_MAX;  // UINT64_MAX: the payload's own length
  };

  bool SendFrame(const Frame& frame) {
    std::string out;
    out += static_cast<char>((frame.fin ? 0x80 : 0) | ((frame.reserved & 7) << 4) | (frame.opcode & 0x0F));
    const uint64_t length = frame.declaredLength == UINT64_MAX ? frame.payload.size() : frame.declaredLength;
    const uint8_t mask = frame.masked ? 0x80 : 0;
    if (length < 126) {
      out += static_cast<char>(mask | length);
    } else if (length <= 0xFFFF) {
      out += static_cast<char>(mask | 126);
      out += static_cast<char>(length >> 8);
      out += static_cast<char>(length & 0xFF);
    } else {
      out += static_cast<char>(mask | 127);
      for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((length >> shift) & 0xFF);
    }
    const uint8_t key[4] = {0x12, 0x34, 0x56, 0x78};
    std::string payload = frame.payload;
    if (frame.masked) {
      out.append(reinterpret_cast<const char*>(key), 4);
      for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ key[i % 4]);
    }
    return SendRaw(out + payload);
  }

  // A binary message of `channel` followed by `body`.
  bool SendPacket(uint8_t channel, const std::string& body) {
    return SendFrame(Frame{2, std::string(1, static_cast<char>(channel)) + body});
  }

  // True when the other side closes within `seconds` (whatever it sends first is read and let go).
  bool ClosedWithin(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
      if (!Readable(20)) continue;
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return true;
    }
    return false;
  }

 private:
  bool Readable(int ms) {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  int fd_ = -1;
};

}  // namespace engine::net::testing
