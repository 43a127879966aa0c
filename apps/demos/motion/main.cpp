// motion_demo: the toolkit's movers, camera switch, clickable, meter, hit box and effects in a
// window.
//
//   motion_demo [--headless | --window] [--frames N] [--screenshot out.png]
//
// Without a display it falls back to headless, unless --window demands a window (exit code 1).
// In a window the left mouse button clicks the box; headless runs click it once by script.
// Escape or closing the window quits; F11 toggles full screen. With --frames the demo stops
// after N frames (at a fixed 1/60 s step when headless) and --screenshot writes the last frame.
#include <SDL.h>

#include <string>

#include "apps/demos/common/demo_app.h"
#include "apps/demos/motion/demo_scene.h"
#include "platform/render/screen.h"
#include "toolkit/interface/input/input_manager.h"

#ifndef ZORP_DEMO_DATA_DIR
#define ZORP_DEMO_DATA_DIR "data"
#endif

namespace {

// The window's mouse button as the input service's tap events (screen y up).
void DeliverMouse(const SDL_Event& event) {
  if ((event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) || event.button.button != SDL_BUTTON_LEFT)
    return;
  orvan::InputMeta meta;
  meta.screenPos = {static_cast<float>(event.button.x),
                    static_cast<float>(engine::render::Screen::height() - 1 - event.button.y)};
  if (event.type == SDL_MOUSEBUTTONDOWN)
    orvan::InputManager::onStartTap->Invoke(meta);
  else
    orvan::InputManager::onTapUp->Invoke(meta);
}

}  // namespace

int main(int argc, char** argv) {
  zorp::demos::DemoOptions options;
  if (!zorp::demos::ParseDemoOptions(argc, argv, "motion_demo", false, options)) return 2;
  using namespace engine;
  using namespace engine::render;

  auto app = zorp::demos::StartDemo("Zorp motion demo", options, std::string(ZORP_DEMO_DATA_DIR) + "/sprites");
  if (!app) return 1;
  zorp::demos::BuildMotionDemo(app->headless);

  RenderBackend& backend = *app->render->backend;
  zorp::demos::RunDemoFrames(*app, options, [&backend](const SDL_Event& event) {
    DeliverMouse(event);
    return zorp::demos::CloseOrFullscreenKeys(event, backend);
  });
  return 0;
}
