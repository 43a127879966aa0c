#include "tests/platform/net/bench/bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::net::bench {

ENetHost* CreateHost(uint16_t port, size_t peers) {
  static const bool initialised = enet_initialize() == 0;
  if (!initialised) return nullptr;
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  ENetHost* host = enet_host_create(port ? &address : nullptr, peers, 2, 0, 0);
  // The generator carries thousands of peers per host: it must not be where datagrams are lost.
  if (host) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
  }
  return host;
}

ENetPeer* ConnectPeer(ENetHost* host, uint16_t port) {
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  ENetPeer* peer = enet_host_connect(host, &address, 2, 0);
  const double until = Now() + 3.0;
  ENetEvent event;
  while (peer && Now() < until)
    if (enet_host_service(host, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_CONNECT && event.peer == peer)
      return peer;
  return nullptr;
}

void SendPacket(ENetPeer* peer, uint8_t channel, std::span<const uint8_t> bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

double ProcessRunSeconds(int pid) {
  double seconds = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    double nanoseconds = 0;
    if (in >> nanoseconds) seconds += nanoseconds * 1e-9;
  }
  return seconds;
}

double LoadAverage() {
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  return load;
}

}  // namespace engine::net::bench
