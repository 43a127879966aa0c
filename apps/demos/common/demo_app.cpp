/*
 * Takes a demo from its command line to its last frame: parse the options, open a backend with a
 * matching clock, build a world on them, then step it. Whether the run is headless is settled
 * once, in OpenDemoBackend, and a failed window can make it so without the flag. Callers therefore
 * go by the app's headless field, not the option.
 */
#include "apps/demos/common/demo_app.h"

#include <cstdlib>
#include <iostream>

#include "platform/engine/base/log.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"

namespace zorp::demos {

bool ParseDemoOptions(int argc, char** argv, const char* name, bool acceptsTour, DemoOptions& options) {
  bool ok = true;
  for (int i = 1; i < argc && ok; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--window") {
      options.requireWindow = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      // The whole argument must be a number of at least 1: "60x" leaves a character at end, while
      // "0" and an empty string both give 0. A trailing --frames without a value never gets here
      // and is refused as unknown.
      options.frames = std::strtol(argv[++i], &end, 10);
      ok = *end == '\0' && options.frames >= 1;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else if (arg == "--tour" && acceptsTour) {
      options.tour = true;
    } else {
      ok = false;
    }
  }
  ok = ok && !(options.headless && options.requireWindow);
  if (!ok)
    std::cerr << "usage: " << name << " [--headless | --window] [--frames N] [--screenshot out.png]"
              << (acceptsTour ? " [--tour]" : "") << "\n";
  return ok;
}

std::optional<DemoBackend> OpenDemoBackend(const std::string& title, const DemoOptions& options, int width, int height) {
  DemoBackend result;
  if (!options.headless) {
    engine::render::WindowOptions window;
    window.title = title;
    window.width = width;
    window.height = height;
    result.backend = engine::render::SdlWindowBackend::Open(window);
    if (!result.backend && options.requireWindow) return std::nullopt;
    if (!result.backend) engine::Log::Warning("No window available; running headless");
  }
  // Derived from the missing backend, so it covers both --headless and a window that failed to
  // open.
  result.headless = !result.backend;
  // Created for windows too, because RunDemoFrames advances it unconditionally; only a headless
  // world reads time from it.
  result.fakeClock = std::make_shared<engine::FakeClock>();
  if (result.headless) {
    result.backend = std::make_unique<engine::render::HeadlessBackend>(width, height);
    result.clock = result.fakeClock;
  } else {
    result.clock = std::make_shared<engine::SteadyClock>();
  }
  return result;
}

std::unique_ptr<DemoApp> StartDemo(const std::string& title, const DemoOptions& options, const std::string& spriteFolder) {
  auto opened = OpenDemoBackend(title, options);
  if (!opened) return nullptr;
  auto app = std::make_unique<DemoApp>();
  app->headless = opened->headless;
  app->fakeClock = opened->fakeClock;
  app->world = std::make_unique<engine::World>(opened->clock);
  // Made before rendering is installed. DemoApp declares the scope after the world it refers to,
  // so it is destroyed first.
  app->scope = std::make_unique<engine::World::Scope>(*app->world);
  engine::render::RenderSettings settings;
  if (!spriteFolder.empty()) settings.spriteFolder = spriteFolder;
  app->render = &engine::render::Rendering::Install(*app->world, std::move(opened->backend), settings);
  return app;
}

void RunDemoFrames(DemoApp& app, const DemoOptions& options, const DemoEventHandler& onEvent,
                   const DemoFrameScript& script) {
  engine::render::RenderBackend& backend = *app.render->backend;
  // A negative count means no limit, so such a run ends only when the backend is asked to close.
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (!app.headless && onEvent) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        // Closing does not stop the drain: the remaining events still reach the handler before the
        // check below ends the run.
        if (!onEvent(event)) backend.Close();
      }
    }
    if (backend.closeRequested()) break;
    if (script) script(frame);
    // With --frames 120 this matches at frame 119, before the step that completes it. With no
    // frame limit it never matches, so --screenshot needs --frames.
    if (!options.screenshot.empty() && frame + 1 == options.frames)
      engine::render::Rendering::RequestScreenshot(*app.world, options.screenshot);
    // Advanced before the step, so even the first headless step sees 1/60 s pass.
    app.fakeClock->Advance(1.0 / 60.0);
    app.world->Step();
  }
}

bool CloseOrFullscreenKeys(const SDL_Event& event, engine::render::RenderBackend& backend) {
  if (event.type != SDL_KEYDOWN) return true;
  if (event.key.keysym.sym == SDLK_F11) backend.SetFullscreen(!backend.fullscreen());
  // Other keys, F11 included, return true and keep the window open.
  return event.key.keysym.sym != SDLK_ESCAPE;
}

}  // namespace zorp::demos
