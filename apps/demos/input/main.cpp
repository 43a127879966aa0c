// input_demo: shows the device and control type the input service detects.
//
//   input_demo [--headless] [--frames N] [--screenshot out.png]
//
// In a window the keyboard, the mouse, touch and connected pads drive it; Escape or closing the
// window quits. Headless, a scripted pad takes over from the mouse after half a second, so the
// screenshot shows a detected controller.
#include <string>

#include "apps/demos/input/input_demo.h"
#include "apps/demos/common/demo_app.h"
#include "platform/input/input_world.h"
#include "platform/input/sdl_backend.h"
#include "platform/input/test_backend.h"

#ifndef ZORP_DEMO_ROOT
#define ZORP_DEMO_ROOT "."
#endif

int main(int argc, char** argv) {
  zorp::demos::DemoOptions options;
  if (!zorp::demos::ParseDemoOptions(argc, argv, "input_demo", false, options)) return 2;
  using namespace engine;

  auto app = zorp::demos::StartDemo("Zorp input demo", options, "");
  if (!app) return 1;
  const bool headless = app->headless;

  // A window gets SDL's devices; headless runs get scripted ones.
  input::TestInputBackend script(input::WorldInput());
  input::DeviceId pad = 0, mouse = 0;
  if (headless) {
    script.AddKeyboard();
    mouse = script.AddMouse();
    script.MoveMouse(mouse, {480, 270});
  } else {
    input::UseSdlInput();
  }
  zorp::demos::BuildInputDemo(std::string(ZORP_DEMO_ROOT) + "/data");

  // The input service reads SDL's queue itself.
  zorp::demos::RunDemoFrames(*app, options, nullptr, [headless, &script, &pad](long frame) {
    if (headless && frame == 30) pad = script.AddGamepad("Xbox Wireless Controller", input::GamepadKind::XboxOne);
    if (headless && frame == 40) {
      script.Press(pad, "buttonSouth");
      script.Set(pad, "leftStick", Vector2{1.0f, 0.0f});
    }
  });
  return 0;
}
