// The game executable: parses the platform options, installs the platform (window or headless
// backend, input, audio), sets the game up (physics layers, network settings, scenes), hosts the
// session service when this machine should and nobody does yet, boots the persistent scene and
// runs frames until the window closes.
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "apps/zorp/game_boot.h"
#include "apps/zorp/launch_options.h"
#include "apps/zorp/startup_trace.h"
#include "game/match/spine/data_files.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/core.h"
#include "platform/engine/headless_runner.h"
#include "platform/input/input_world.h"
#include "platform/net/client/embedded_service.h"
#include "platform/net/client/network_settings.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"
#include "platform/services/overlay/stand_in_overlay.h"

namespace {

std::unique_ptr<engine::render::RenderBackend> OpenBackend(const zorp::LaunchOptions& options) {
  if (!options.headless) {
    engine::render::WindowOptions window;
    window.title = "Zorp";
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (auto backend = engine::render::SdlWindowBackend::Open(window)) return backend;
    engine::Log::Warning("No window could be opened; running headless");
  }
  // Nobody sees a headless copy's frames: nothing is drawn.
  auto headless = std::make_unique<engine::render::HeadlessBackend>(options.windowWidth, options.windowHeight);
  headless->SetDrawsEveryFrame(false);
  return headless;
}

// Frames at the game's target frame rate until the window asks to close (or the frame budget
// runs out).
long RunWindow(engine::World& world, engine::render::RenderBackend& backend, long frames) {
  engine::HeadlessRunner::Options pacing;
  pacing.pacing = engine::HeadlessRunner::Pacing::TargetFrameRate;
  return engine::HeadlessRunner(world, pacing).Run(frames < 0 ? LONG_MAX : frames, [&backend] { return backend.closeRequested(); });
}

// The first copy of the game on a machine serves the session service; later copies use it.
std::unique_ptr<engine::net::EmbeddedService> HostServiceIfAbsent(const zorp::NetworkConfig& config) {
  const std::string address = config.serviceAddress + ":" + std::to_string(config.servicePort);
  auto service = engine::net::EmbeddedService::StartIfAbsent(config.serviceAddress, config.servicePort, {},
                                                             config.websocketPort);
  engine::Log::Info(service ? "Serving the session service on " + address : "Using the session service at " + address);
  return service;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const zorp::LaunchParse parse = zorp::ParseLaunchOptions(args, ZORP_DEFAULT_DATA_DIR);
  if (!parse.options) {
    std::fputs(parse.message.c_str(), parse.help ? stdout : stderr);
    return parse.help ? 0 : 2;
  }
  const zorp::LaunchOptions& options = *parse.options;
  const std::filesystem::path data(options.dataFolder);

  engine::World world;
  world.MakeCurrent();

  auto backend = OpenBackend(options);
  const bool windowed = dynamic_cast<engine::render::SdlWindowBackend*>(backend.get()) != nullptr;
  engine::render::RenderSettings render;
  render.spriteFolder = data / zorp::data_files::kSprites;
  engine::render::RenderWorld& rendering = engine::render::Rendering::Install(world, std::move(backend), render);
  if (windowed) engine::input::UseSdlInput();
  if (windowed) engine::services::StandInOverlay::Install();  // headless, stand-in screens only run their time

  engine::audio::AudioSystemOptions audio;
  audio.useDevice = windowed;
  audio.bankFolder = (data / zorp::data_files::kSoundBanks).string();
  engine::audio::AudioSystem::Install(world, audio);

  const zorp::NetworkConfig network = zorp::InstallGame(world, data);
  std::unique_ptr<engine::net::EmbeddedService> service = HostServiceIfAbsent(network);
  // The copy that hosts the service may close first: the next session start here hosts it again.
  engine::net::NetworkSettings::Current().beforeConnect = [&service, network] {
    engine::net::EmbeddedService::EnsureHosted(service, network.serviceAddress, network.servicePort, network.websocketPort);
  };
  if (options.headless) zorp::TraceStartUp(world);
  world.scenes().LoadScene(0, engine::LoadSceneMode::Single);

  const long frames = options.headless ? engine::HeadlessRunner(world).Run(options.frames)
                                       : RunWindow(world, *rendering.backend, options.frames);
  engine::Log::Info("Ran " + std::to_string(frames) + " frames");
  // Nothing is saved on the way out: every preference and record is written when it changes
  // (a phone ends apps without warning), and a copy's stale copy of the preferences would undo
  // what another copy sharing the data folder saved meanwhile.
  return 0;
}
