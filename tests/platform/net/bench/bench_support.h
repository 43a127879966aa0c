#pragma once
// What the loopback benchmarks share: raw ENet hosts (the benchmarks measure the wire, not our
// transport), a wall clock, percentiles and a process's CPU time and memory from /proc.
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "tests/platform/process_figures.h"

namespace engine::net::bench {

inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using figures::Percentile;

// A host with two channels like the game's (0 reliable, 1 unreliable); `port` 0 connects out only.
ENetHost* CreateHost(uint16_t port, size_t peers);
// Connects to 127.0.0.1:port and services the host until the handshake completes (null after 3 s).
ENetPeer* ConnectPeer(ENetHost* host, uint16_t port);
void SendPacket(ENetPeer* peer, uint8_t channel, std::span<const uint8_t> bytes);

// User plus system CPU seconds a process has used, and its resident memory in KiB.
using figures::ProcessCpuSeconds;
inline long ProcessRssKb(int pid) { return figures::ProcessStatusKb(pid, "VmRSS"); }
// CPU time to the nanosecond (the scheduler's run time of every thread), for short spans.
double ProcessRunSeconds(int pid);
// The machine's one-minute load average, to print with the figures.
double LoadAverage();

// UDP and IPv4 headers around every ENet datagram, which ENet's byte counters leave out.
inline constexpr uint64_t kUdpIpHeaderBytes = 28;

}  // namespace engine::net::bench
