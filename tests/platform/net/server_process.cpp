// Starts and stops a real zorp-server for the loopback tests.
#include "tests/platform/net/server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine::net::testing {
namespace {

struct Lines {
  std::mutex mutex;
  std::vector<std::string> lines;
  void Add(const char* line) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    std::lock_guard lock(mutex);
    lines.push_back(std::move(text));
  }
};

std::mutex logsMutex;
std::map<int, std::shared_ptr<Lines>> logs;

}  // namespace

int StartServerProcess(uint16_t port, const std::vector<std::string>& extraArgs) {
  const std::string portText = std::to_string(port);
  std::vector<std::string> args = {"zorp-server", "--address", "127.0.0.1", "--port", portText, "--peer-timeout", "5"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return 0;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // A benchmark may be pointed at another build of the server, to compare the two.
    const char* other = std::getenv("ZORP_SERVER_BINARY");
    execv(other && *other ? other : ZORP_SERVER_PATH, argv.data());
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return 0;
  }
  auto lines = std::make_shared<Lines>();
  FILE* text = fdopen(out[0], "r");
  char line[512];
  bool listening = false;
  while (!listening && text && std::fgets(line, sizeof line, text)) {
    lines->Add(line);
    listening = std::strstr(line, "listening") != nullptr;
  }
  // Keep draining the child's output so it never blocks on a full pipe.
  std::thread([text, lines] {
    char rest[512];
    while (text && std::fgets(rest, sizeof rest, text)) lines->Add(rest);
    if (text) std::fclose(text);
  }).detach();
  if (!listening) {
    waitpid(pid, nullptr, 0);
    return 0;
  }
  std::lock_guard lock(logsMutex);
  logs[pid] = lines;
  return pid;
}

int StopServerProcess(int pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::lock_guard lock(logsMutex);
  logs.erase(pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ServerLog(int pid) {
  std::shared_ptr<Lines> lines;
  {
    std::lock_guard lock(logsMutex);
    auto it = logs.find(pid);
    if (it == logs.end()) return {};
    lines = it->second;
  }
  std::lock_guard lock(lines->mutex);
  return lines->lines;
}

long ServerPeakMemoryKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

uint16_t FreeUdpPort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

}  // namespace engine::net::testing
