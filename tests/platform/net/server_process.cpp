// Starts and stops a real zorp-server for the loopback tests.
#include "tests/platform/net/server_process.h"

#include <signal.h>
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

#include "tests/platform/process_figures.h"

namespace engine::net::testing {
namespace {

// The thread that drains the pipe appends here while test threads read through ServerLog, so both
// sides take this mutex.
struct Lines {
  std::mutex mutex;
  std::vector<std::string> lines;
  void Add(const char* line) {
    std::string text(line);
    // fgets keeps the newline, so it is cut here. Output longer than 511 characters arrives in
    // pieces, each stored as its own entry.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    std::lock_guard lock(mutex);
    lines.push_back(std::move(text));
  }
};

std::mutex logsMutex;
// Keyed by pid. logsMutex guards the map alone; the text inside each entry has its own lock.
std::map<int, std::shared_ptr<Lines>> logs;

}  // namespace

int StartServerProcess(uint16_t port, const std::vector<std::string>& extraArgs) {
  const std::string portText = std::to_string(port);
  std::vector<std::string> args = {"zorp-server", "--address", "127.0.0.1", "--port", portText, "--peer-timeout", "5"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change between here and execv.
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
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, whose read loop then meets end of file.
    _exit(127);
  }
  // While the parent held this write end open, its reads would never see end of file after the
  // child exits.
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
    // The output ended with no listening line, so the child is reaped here and its pid is not
    // handed out.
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
  // The draining thread owns a share of the lines too, so it can finish after this. From here
  // ServerLog returns an empty list for the pid.
  logs.erase(pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ServerLog(int pid) {
  std::shared_ptr<Lines> lines;
  {
    std::lock_guard lock(logsMutex);
    auto it = logs.find(pid);
    if (it == logs.end()) return {};
    // Taking a share lets the map lock go before the line lock is taken, and keeps the lines alive
    // if the server is stopped meanwhile.
    lines = it->second;
  }
  std::lock_guard lock(lines->mutex);
  return lines->lines;
}

long ServerPeakMemoryKb(int pid) { return figures::ProcessStatusKb(pid, "VmHWM"); }

}  // namespace engine::net::testing
