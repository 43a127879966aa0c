/*
 * Runs the real server program as a child process and ties its life to an object. The constructor
 * forks, reads the child's output through a pipe until a line gives the listening port, and only
 * then records the pid, so a recorded pid means the service came up. Stop and Kill each send a
 * signal, reap the child and clear the pid, which turns later calls and the destructor into
 * no-ops.
 */
#include "tests/platform/services/leaderboard/leaderboard_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace engine::leaderboard::testing {

LeaderboardProcess::LeaderboardProcess(const std::string& database, uint16_t port, std::vector<std::string> extra) {
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> args = {"zorp-leaderboard", "--address", "127.0.0.1", "--port", std::to_string(port),
                                   "--db", database};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change before the exec.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(ZORP_LEADERBOARD_PATH, argv.data());
    // Reached only when the exec fails; _exit skips the exit handlers and buffered output copied
    // from the test process.
    _exit(127);
  }
  // With the parent's write end closed, the read loop sees end of file if the child dies early.
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return;
  }
  FILE* text = fdopen(out[0], "r");
  char line[512];
  while (text && std::fgets(line, sizeof line, text)) {
    const char* at = std::strstr(line, "listening on 127.0.0.1:");
    if (at) {
      port_ = static_cast<uint16_t>(std::atoi(at + std::strlen("listening on 127.0.0.1:")));
      break;
    }
  }
  // Keep draining the child's output so it never blocks on a full pipe.
  std::thread([text] {
    char rest[512];
    while (text && std::fgets(rest, sizeof rest, text)) {
    }
    if (text) std::fclose(text);
  }).detach();
  if (port_ == 0) {
    waitpid(pid, nullptr, 0);
    return;
  }
  pid_ = pid;
}

LeaderboardProcess::~LeaderboardProcess() {
  if (pid_ > 0) Stop();
}

void LeaderboardProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

int LeaderboardProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine::leaderboard::testing
