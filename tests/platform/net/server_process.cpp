// Starts and stops a real zorp-server for the loopback tests.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace engine::net::testing {

// Returns the child's pid once it logs that it listens; 0 when it could not start.
int StartServerProcess(uint16_t port) {
  int out[2];
  if (pipe(out) != 0) return 0;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string portText = std::to_string(port);
    execl(ZORP_SERVER_PATH, "zorp-server", "--address", "127.0.0.1", "--port", portText.c_str(), "--peer-timeout",
          "5", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return 0;
  }
  FILE* text = fdopen(out[0], "r");
  char line[512];
  bool listening = false;
  while (!listening && text && std::fgets(line, sizeof line, text))
    listening = std::strstr(line, "listening") != nullptr;
  // Keep draining the child's output so it never blocks on a full pipe.
  std::thread([text] {
    char rest[512];
    while (text && std::fgets(rest, sizeof rest, text)) {
    }
    if (text) std::fclose(text);
  }).detach();
  if (!listening) {
    waitpid(pid, nullptr, 0);
    return 0;
  }
  return pid;
}

int StopServerProcess(int pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine::net::testing
