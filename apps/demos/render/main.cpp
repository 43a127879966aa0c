// render_demo: opens the rendering demo scene in a window.
//
//   render_demo [--headless | --window] [--frames N] [--screenshot out.png]
//
// Without a display it falls back to headless, unless --window demands a window (exit code 1).
// Escape or closing the window quits; F11 toggles full screen. With --frames the demo stops
// after N frames (at a fixed 1/60 s step when headless) and --screenshot writes the last frame.
#include <SDL.h>

#include <string>

#include "apps/demos/render/demo_scene.h"
#include "apps/demos/common/demo_app.h"

#ifndef ZORP_DEMO_DATA_DIR
#define ZORP_DEMO_DATA_DIR "data"
#endif

int main(int argc, char** argv) {
  zorp::demos::DemoOptions options;
  if (!zorp::demos::ParseDemoOptions(argc, argv, "render_demo", false, options)) return 2;
  using namespace engine;
  using namespace engine::render;

  auto app = zorp::demos::StartDemo("Zorp render demo", options, std::string(ZORP_DEMO_DATA_DIR) + "/sprites");
  if (!app) return 1;
  zorp::demos::BuildRenderDemo();

  // Nothing else drains the queue in this demo; window events reach the backend by its watch.
  RenderBackend& backend = *app->render->backend;
  zorp::demos::RunDemoFrames(*app, options, [&backend](const SDL_Event& event) {
    return zorp::demos::CloseOrFullscreenKeys(event, backend);
  });
  return 0;
}
