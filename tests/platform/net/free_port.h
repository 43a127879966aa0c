#pragma once
// Loopback ports for tests that start servers: bound once by the system's choice, then closed
// again, so nothing holds them a moment later.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace engine::net::testing {

// A port of `type` (SOCK_DGRAM or SOCK_STREAM) on 127.0.0.1; 0 when none could be had.
inline uint16_t FreeLoopbackPort(int type) {
  const int fd = socket(AF_INET, type, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

inline uint16_t FreeUdpPort() { return FreeLoopbackPort(SOCK_DGRAM); }
inline uint16_t FreeTcpPort() { return FreeLoopbackPort(SOCK_STREAM); }

}  // namespace engine::net::testing
