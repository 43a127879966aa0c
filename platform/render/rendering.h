#pragma once
// Rendering: installs drawing into a world and builds each frame's draw list.
//
// Once installed, every frame: at the start (Input phase) the backend delivers window events,
// the screen takes the backend's size, the window's focus and minimising reach the world's
// application focus and pause, and sprite loads requested in earlier frames complete;
// in the Render phase the camera drivers move the cameras, the GUI pass runs, every camera draws
// its renderers, the frame goes to the backend, requested screenshots are written, and the
// frame is presented. A backend that does not draw every frame (a headless run nobody watches)
// gets frames only when a screenshot is asked for.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_world.h"

namespace engine {
class World;
}

namespace engine::render {

struct RenderSettings {
  std::filesystem::path spriteFolder;        // PNGs and shape definitions; empty: no sprites
  std::string fontPath = Font::kDefaultPath;
  int fontPixelSize = 48;
};

class Rendering {
 public:
  // Hook order inside the Render phase; other modules' hooks can run before or after it.
  static constexpr int kRenderHookOrder = 0;

  // Installing again replaces the backend, sprites and font settings.
  static RenderWorld& Install(World& world, std::unique_ptr<RenderBackend> backend, const RenderSettings& settings);

  // The draw list of the world's current state: what the next frame shows. The GUI draws of the
  // last GUI pass are included.
  static void BuildFrame(RenderWorld& world, DrawList& list);

  // Writes the next drawn frame to path (PNG).
  static void RequestScreenshot(World& world, std::string path);

  // Whether this frame is drawn: the backend draws every frame, or a screenshot is asked for.
  // Work that only feeds the picture (painting canvases) can be left out otherwise.
  static bool DrawsThisFrame(World& world);
};

}  // namespace engine::render
