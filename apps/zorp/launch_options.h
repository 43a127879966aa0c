#pragma once
// The game's command line: platform options only. The game itself takes no arguments.
#include <optional>
#include <string>
#include <vector>

namespace zorp {

struct LaunchOptions {
  bool headless = false;
  long frames = -1;  // -1: run until the window closes (headless needs a count)
  std::string dataFolder;
  int windowWidth = 1280;
  int windowHeight = 720;
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // empty on error or --help
  std::string message;                   // the error, or the usage for --help
  bool help = false;
};

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args, const std::string& defaultDataFolder);
std::string LaunchUsage();

}  // namespace zorp
