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
#include "apps/demos/common/demo_app.h"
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


}  // namespace

int main(int argc, char** argv) {
  zorp::demos::DemoOptions options;
  if (!zorp::demos::ParseDemoOptions(argc, argv, "render_demo", false, options)) return 2;
  using namespace engine;
  using namespace engine::render;

  auto app = zorp::demos::StartDemo("Zorp render demo", options, std::string(ZORP_DEMO_DATA_DIR) + "/sprites");
  if (!app) return 1;
  const bool headless = app->headless;
  World& world = *app->world;
  RenderWorld& render = *app->render;
  auto& fakeClock = app->fakeClock;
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
