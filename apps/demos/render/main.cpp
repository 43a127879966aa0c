// render_demo: opens the rendering demo scene in a window.
//
//   render_demo [--headless | --window] [--frames N] [--screenshot out.png]
//
// Without a display it falls back to headless, unless --window demands a window (exit code 1).
// Escape or closing the window quits; F11 toggles full screen. With --frames the demo stops
// after N frames (at a fixed 1/60 s step when headless) and --screenshot writes the last frame.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "apps/demos/render/demo_scene.h"
#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/engine/world.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"

#ifndef ZORP_DEMO_DATA_DIR
#define ZORP_DEMO_DATA_DIR "data"
#endif

namespace {

struct Options {
  bool headless = false;
  bool requireWindow = false;
  long frames = -1;  // -1: until closed
  std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--window") {
      options.requireWindow = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      options.frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || options.frames < 1) return false;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options) || (options.headless && options.requireWindow)) {
    std::cerr << "usage: render_demo [--headless | --window] [--frames N] [--screenshot out.png]\n";
    return 2;
  }
  using namespace engine;
  using namespace engine::render;

  std::unique_ptr<RenderBackend> backend;
  if (!options.headless) {
    WindowOptions window;
    window.title = "Zorp render demo";
    window.width = 960;
    window.height = 540;
    backend = SdlWindowBackend::Open(window);
    if (!backend && options.requireWindow) return 1;
    if (!backend) Log::Warning("No window available; running headless");
  }
  const bool headless = !backend;
  if (headless) backend = std::make_unique<HeadlessBackend>(960, 540);

  // Headless runs step a fake clock so every run draws the same frames.
  auto fakeClock = std::make_shared<FakeClock>();
  std::shared_ptr<Clock> clock = headless ? std::shared_ptr<Clock>(fakeClock) : std::make_shared<SteadyClock>();
  World world(clock);
  World::Scope scope(world);
  RenderSettings settings;
  settings.spriteFolder = std::string(ZORP_DEMO_DATA_DIR) + "/sprites";
  RenderWorld& render = Rendering::Install(world, std::move(backend), settings);
  zorp::demos::BuildRenderDemo();

  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (!headless) {
      // Nothing else drains the queue in this demo; window events reach the backend by its watch.
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) render.backend->Close();
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11)
          render.backend->SetFullscreen(!render.backend->fullscreen());
      }
    }
    if (render.backend->closeRequested()) break;
    if (!options.screenshot.empty() && frame + 1 == options.frames)
      Rendering::RequestScreenshot(world, options.screenshot);
    fakeClock->Advance(1.0 / 60.0);
    world.Step();
  }
  return 0;
}
