#pragma once
// RenderWorld: everything rendering keeps per world — the registered cameras and renderers, the
// screen, sorting layers, sprites, GUI state and, once installed, the backend. Two worlds in one
// process (two game clients in a test) each have their own.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/enable_list.h"
#include "platform/render/font.h"
#include "platform/render/immediate_gui.h"
#include "platform/render/render_backend.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_assets.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class CameraDriver;
class Light;
class PostProcessVolume;
class Renderer;
class SpriteMask;
class VirtualCamera;

struct RenderWorld {
  static RenderWorld& Of(World& world);
  static RenderWorld& Current();

  EnableList<Camera> cameras;
  EnableList<Renderer> renderers;
  EnableList<SpriteMask> masks;
  EnableList<Light> lights;
  EnableList<PostProcessVolume> volumes;
  EnableList<VirtualCamera> virtualCameras;
  EnableList<CameraDriver> cameraDrivers;

  ScreenState screen;
  SortingLayers sortingLayers;
  SpriteAssets sprites;
  GuiState gui;
  std::unique_ptr<RenderBackend> backend;  // null until rendering is installed
  bool frameHooksAdded = false;
  bool windowFocused = true;     // the backend's focus and minimising as last passed on
  bool windowMinimised = false;
  DrawList frame;                          // the list drawn last, reused every frame
  std::vector<std::string> screenshotRequests;

  // The font of world-space text and of text metrics, opened on first use; null (logged once)
  // when it cannot be.
  Font* font();
  void SetFont(std::string path, int pixelSize);
  // Counts the font changes, so whatever was measured with the old one can tell.
  std::uint64_t fontVersion() const { return fontVersion_; }
  // The same face rasterised at another pixel size, so small text is drawn from glyphs of its
  // own size rather than shrunk ones. The least recently used size is closed past the cap.
  static constexpr size_t kMaxFontSizes = 8;
  std::shared_ptr<Font> FontAt(int pixelSize);

  // Stable tie-breaker for sorting: each renderer and sorting group takes one number.
  std::uint64_t TakeSerial() { return ++lastSerial_; }

 private:
  std::string fontPath_ = Font::kDefaultPath;
  int fontPixelSize_ = 48;
  std::shared_ptr<Font> font_;
  bool fontFailed_ = false;
  std::uint64_t fontVersion_ = 0;
  struct SizedFont {
    std::shared_ptr<Font> font;
    std::uint64_t lastUse = 0;
  };
  std::unordered_map<int, SizedFont> sizedFonts_;
  std::uint64_t fontUses_ = 0;
  std::uint64_t lastSerial_ = 0;
};

}  // namespace engine::render
