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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/net/free_port.h"

namespace {

namespace fs = std::filesystem;

// A running copy of the game; one that is still running when the test ends is stopped.
struct Copy {
  pid_t pid = 0;
  FILE* output = nullptr;  // its stdout and stderr

  Copy(pid_t p, FILE* out) : pid(p), output(out) {}
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
  ~Copy() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      Wait();
    }
  }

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
    pid = 0;
    if (output) std::fclose(output);
    output = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

std::unique_ptr<Copy> Start(const fs::path& data, const fs::path& home, const char* frames) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return nullptr;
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
  if (pid < 0) {
    close(pipeFds[0]);
    return nullptr;
  }
  return std::make_unique<Copy>(pid, fdopen(pipeFds[0], "r"));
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
  std::error_code ignored;
  fs::remove_all(root, ignored);  // left by an earlier run that was stopped
  const uint16_t port = engine::net::testing::FreeUdpPort();
  ASSERT_NE(port, 0);
  const fs::path data = DataFolderWithPort(root, port);
  const std::string address = "127.0.0.1:" + std::to_string(port);
  {
    const auto first = Start(data, root / "home-1", "3600");
    ASSERT_TRUE(first);
    // Ready would wait for the privacy gate's terms; the start-up is far enough once scenes run.
    const std::string firstLog = first->ReadUntil("SceneInitialisation.Initiated");
    EXPECT_NE(firstLog.find("Serving the session service on " + address), std::string::npos) << firstLog;

    const auto second = Start(data, root / "home-2", "30");
    ASSERT_TRUE(second);
    const std::string secondLog = second->ReadUntil("Ran 30 frames");
    EXPECT_EQ(second->Wait(), 0);
    EXPECT_NE(secondLog.find("Using the session service at " + address), std::string::npos) << secondLog;
    EXPECT_EQ(secondLog.find("Serving"), std::string::npos) << secondLog;
  }
  fs::remove_all(root, ignored);
}

// Two copies share one data folder: the answers the other copy saved (here written while this one
// runs) are still on disk after this one ends. Every preference is saved when it changes, so a
// copy writes nothing of its own on the way out.
TEST(TwoCopies, ACopyEndingKeepsThePreferencesTheOtherSaved) {
  const fs::path root = fs::temp_directory_path() / ("zorp-shared-prefs-" + std::to_string(getpid()));
  std::error_code ignored;
  fs::remove_all(root, ignored);
  const uint16_t port = engine::net::testing::FreeUdpPort();
  ASSERT_NE(port, 0);
  const fs::path data = DataFolderWithPort(root, port);
  const fs::path home = root / "home";
  {
    const auto copy = Start(data, home, "240");
    ASSERT_TRUE(copy);
    // Ready would wait for the privacy gate's terms; the start-up is far enough once scenes run.
    const std::string started = copy->ReadUntil("SceneInitialisation.Initiated");
    ASSERT_NE(started.find("SceneInitialisation.Initiated"), std::string::npos) << started;
    fs::create_directories(home / "zorp");
    std::ofstream(home / "zorp" / "preferences.json") << R"({"accepted_terms":1,"consent_given":0,"is_child":0})";
    const std::string ended = copy->ReadUntil("Ran 240 frames");
    ASSERT_NE(ended.find("Ran 240 frames"), std::string::npos) << "the copy ended after the other saved";
    EXPECT_EQ(copy->Wait(), 0);
  }
  std::ifstream saved(home / "zorp" / "preferences.json");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"accepted_terms\":1"), std::string::npos) << text;
  fs::remove_all(root, ignored);
}
