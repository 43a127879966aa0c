// input_demo: shows the device and control type the input service detects.
//
//   input_demo [--headless] [--frames N] [--screenshot out.png]
//
// In a window the keyboard, the mouse, touch and connected pads drive it; Escape or closing the
// window quits. Headless, a scripted pad takes over from the mouse after half a second, so the
// screenshot shows a detected controller.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "apps/demos/input/input_demo.h"
#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/engine/world.h"
#include "platform/input/input_world.h"
#include "platform/input/sdl_backend.h"
#include "platform/input/test_backend.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"

#ifndef ZORP_DEMO_ROOT
#define ZORP_DEMO_ROOT "."
#endif

namespace {

struct Options {
  bool headless = false;
  long frames = -1;  // -1: until closed
  std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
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
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: input_demo [--headless] [--frames N] [--screenshot out.png]\n";
    return 2;
  }
  using namespace engine;

  std::unique_ptr<render::RenderBackend> backend;
  if (!options.headless) {
    render::WindowOptions window;
    window.title = "Zorp input demo";
    backend = render::SdlWindowBackend::Open(window);
    if (!backend) Log::Warning("No window available; running headless");
  }
  const bool headless = !backend;
  if (headless) backend = std::make_unique<render::HeadlessBackend>(960, 540);

  auto fakeClock = std::make_shared<FakeClock>();
  std::shared_ptr<Clock> clock = headless ? std::shared_ptr<Clock>(fakeClock) : std::make_shared<SteadyClock>();
  World world(clock);
  World::Scope scope(world);
  render::RenderWorld& render = render::Rendering::Install(world, std::move(backend), render::RenderSettings{});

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

  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (headless && frame == 30) pad = script.AddGamepad("Xbox Wireless Controller", input::GamepadKind::XboxOne);
    if (headless && frame == 40) {
      script.Press(pad, "buttonSouth");
      script.Set(pad, "leftStick", Vector2{1.0f, 0.0f});
    }
    if (render.backend->closeRequested()) break;
    if (!options.screenshot.empty() && frame + 1 == options.frames) render::Rendering::RequestScreenshot(world, options.screenshot);
    fakeClock->Advance(1.0 / 60.0);
    world.Step();
  }
  return 0;
}
