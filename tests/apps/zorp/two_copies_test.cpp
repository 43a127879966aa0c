// The game started twice on one machine: the first copy serves the session service, the second
// uses it. Both run as real processes, headless, on a loopback port of a test-only config.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Copy {
  pid_t pid = 0;
  FILE* output = nullptr;  // its stdout and stderr

  // Reads lines until one contains `text` or the output ends; returns everything read.
  std::string ReadUntil(const char* text) {
    std::string all;
    char line[1024];
    while (std::fgets(line, sizeof line, output)) {
      all += line;
      if (std::strstr(line, text)) break;
    }
    return all;
  }
  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    if (output) std::fclose(output);
    output = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

Copy Start(const fs::path& data, const fs::path& home, const char* frames) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(ZORP_GAME_PATH, "zorp", "--headless", "--frames", frames, "--data", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  return Copy{pid, fdopen(pipeFds[0], "r")};
}

// The game's data, with a network config of its own.
fs::path DataFolderWithPort(const fs::path& root, uint16_t port) {
  const fs::path data = root / "data";
  fs::create_directories(data / "config");
  for (const auto& entry : fs::directory_iterator(ZORP_SOURCE_DIR "/data"))
    if (entry.path().filename() != "config") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  fs::copy_file(fs::path(ZORP_SOURCE_DIR "/data/config/save.json"), data / "config" / "save.json");
  std::ofstream(data / "config" / "network.json")
      << R"({"serviceAddress": "127.0.0.1", "servicePort": )" << port << R"(, "appVersion": "test"})";
  return data;
}

}  // namespace

TEST(TwoCopies, TheFirstServesTheSessionServiceAndTheSecondUsesIt) {
  const fs::path root = fs::temp_directory_path() / ("zorp-two-copies-" + std::to_string(getpid()));
  const uint16_t port = static_cast<uint16_t>(20000 + (getpid() * 31) % 40000);
  const fs::path data = DataFolderWithPort(root, port);
  const std::string address = "127.0.0.1:" + std::to_string(port);

  Copy first = Start(data, root / "home-1", "3600");
  ASSERT_GT(first.pid, 0);
  const std::string firstLog = first.ReadUntil("GameManager.Ready");
  EXPECT_NE(firstLog.find("Serving the session service on " + address), std::string::npos) << firstLog;

  Copy second = Start(data, root / "home-2", "30");
  ASSERT_GT(second.pid, 0);
  const std::string secondLog = second.ReadUntil("Ran 30 frames");
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_NE(secondLog.find("Using the session service at " + address), std::string::npos) << secondLog;
  EXPECT_EQ(secondLog.find("Serving"), std::string::npos) << secondLog;

  kill(first.pid, SIGTERM);
  first.Wait();
  std::error_code ignored;
  fs::remove_all(root, ignored);
}
