// The game executable: parses the platform options, boots the persistent scene and runs frames.
#include <chrono>
#include <cstdio>
#include <thread>

#include "apps/zorp/launch_options.h"
#include "apps/zorp/startup_trace.h"
#include "game/scenes/build_list.h"
#include "platform/engine/core.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const zorp::LaunchParse parse = zorp::ParseLaunchOptions(args, ZORP_DEFAULT_DATA_DIR);
  if (!parse.options) {
    std::fputs(parse.message.c_str(), parse.help ? stdout : stderr);
    return parse.help ? 0 : 2;
  }
  const zorp::LaunchOptions& options = *parse.options;

  engine::World world;
  world.MakeCurrent();
  zorp::InstallScenes(world, options.dataFolder);
  if (options.headless) zorp::TraceStartUp(world);
  world.scenes().LoadScene(0, engine::LoadSceneMode::Single);

  if (!options.headless) engine::Log::Info("No window backend in this build yet; running headless");
  const long frames = options.frames < 0 ? 600 : options.frames;
  // Real time at 60 frames per second, so timers behave as they will in a window.
  const auto frameLength = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  for (long i = 0; i < frames; ++i) {
    world.Step();
    next += frameLength;
    std::this_thread::sleep_until(next);
  }
  engine::Log::Info("Ran " + std::to_string(frames) + " frames");
  return 0;
}
