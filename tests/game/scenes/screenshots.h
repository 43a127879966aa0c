#pragma once
// Screens of the front-end tests are written to the build's screens/ folder (tools copy them to
// docs/), so every screen can be looked at after a test run.
#include <filesystem>
#include <string>

#include "tests/game/scenes/game_clients.h"

namespace zorp::screens {

inline std::filesystem::path Folder() {
  std::filesystem::path folder = std::filesystem::current_path() / "screens";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

inline void Save(testing::GameClient& client, const std::string& name) {
  EXPECT_TRUE(client.SaveScreenshot((Folder() / name).string())) << name;
}

}  // namespace zorp::screens
