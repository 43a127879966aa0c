#pragma once
// The platform demos' shared start: one command line and one window-or-headless backend.
//
//   demo [--headless | --window] [--frames N] [--screenshot out.png] [--tour]
//
// Without a display a demo falls back to headless, unless --window demands a window. Headless
// runs step a fake clock by 1/60 s, so every run draws the same frames.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/world.h"
#include "platform/render/render_world.h"
#include "platform/render/render_backend.h"

namespace zorp::demos {

struct DemoOptions {
  bool headless = false;
  bool requireWindow = false;
  long frames = -1;  // -1: until the window closes
  std::string screenshot;
  bool tour = false;  // only for demos that accept it
};

// False (after printing the usage) for an unknown or malformed argument.
bool ParseDemoOptions(int argc, char** argv, const char* name, bool acceptsTour, DemoOptions& options);

struct DemoBackend {
  std::unique_ptr<engine::render::RenderBackend> backend;
  bool headless = true;
  std::shared_ptr<engine::FakeClock> fakeClock;  // drives the world when headless
  std::shared_ptr<engine::Clock> clock;
};

// Null when --window was asked for and no window could be opened.
std::optional<DemoBackend> OpenDemoBackend(const std::string& title, const DemoOptions& options, int width = 960,
                                           int height = 540);

// A demo's world, current while the app lives, with rendering installed on the opened backend.
struct DemoApp {
  bool headless = true;
  std::shared_ptr<engine::FakeClock> fakeClock;
  std::unique_ptr<engine::World> world;
  engine::render::RenderWorld* render = nullptr;
  std::unique_ptr<engine::World::Scope> scope;
};

// Null when --window was asked for and no window could be opened. spriteFolder may be empty.
std::unique_ptr<DemoApp> StartDemo(const std::string& title, const DemoOptions& options, const std::string& spriteFolder);

// One window event for a demo; false closes the window.
using DemoEventHandler = std::function<bool(const SDL_Event&)>;
// A demo's per-frame script, called with the frame's number before the world steps.
using DemoFrameScript = std::function<void(long frame)>;

// Runs the demo's frames until --frames is reached or the window closes: in a window, drains
// SDL's queue through onEvent (a demo whose input service reads the queue itself passes none);
// then the script, the screenshot on the last frame, and one world step, the fake clock moved
// by 1/60 s first.
void RunDemoFrames(DemoApp& app, const DemoOptions& options, const DemoEventHandler& onEvent,
                   const DemoFrameScript& script = {});

// Escape closes (false); F11 toggles full screen.
bool CloseOrFullscreenKeys(const SDL_Event& event, engine::render::RenderBackend& backend);

}  // namespace zorp::demos
