#pragma once
// A real zorp-server process for the loopback tests.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/net/free_port.h"

namespace engine::net::testing {

// Returns the child's pid once it logs that it listens; 0 when it could not start. The
// environment variable ZORP_SERVER_BINARY, when set, names another zorp-server to run.
int StartServerProcess(uint16_t port, const std::vector<std::string>& extraArgs = {});
// The process's exit code (-1 when a signal ended it).
int StopServerProcess(int pid);
// Every line the server has logged so far.
std::vector<std::string> ServerLog(int pid);
// The server's peak resident memory in KiB (0 when unknown).
long ServerPeakMemoryKb(int pid);

}  // namespace engine::net::testing
