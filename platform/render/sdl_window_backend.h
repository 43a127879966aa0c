#pragma once
// SdlWindowBackend: a resizable desktop window drawn through SDL_Renderer.
//
// Window notifications arrive through an SDL event watch, so whichever module drains the SDL
// event queue (the input service) does not swallow resize and close requests.
//
// Quads go to SDL in batches: consecutive quads with the same texture and blend state share one
// geometry call, triangles in list order, so the picture is the one quad-by-quad drawing gives.
// A clear, a masked quad, a change of texture and a quad's additive emission pass end a batch.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/render/software_rasterizer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;

namespace engine::render {

struct WindowOptions {
  std::string title = "Zorp";
  int width = 960;
  int height = 540;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
};

class SdlWindowBackend final : public RenderBackend {
 public:
  // Null, with the reason in the log, when no window can be opened (no display, no driver).
  static std::unique_ptr<SdlWindowBackend> Open(const WindowOptions& options);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  int width() const override;
  int height() const override;
  float dpi() const override;
  Rect safeArea() const override;

  void Render(const DrawList& list) override;
  void Present() override;
  // Reads the frame drawn by the last Render; call it before Present.
  Image ReadPixels() const override;

  void Resize(int width, int height) override;
  void SetFullscreen(bool fullscreen) override;
  bool fullscreen() const override { return fullscreen_; }
  bool closeRequested() const override { return closeRequested_; }
  void Close() override { closeRequested_ = true; }
  void PumpEvents() override;
  bool focused() const override { return focused_; }
  bool minimised() const override { return minimised_; }
  void ApplyCursorLock(CursorLockMode mode) override;

  // Geometry calls (batches of quads) the last Render made.
  int geometryCalls() const { return geometryCalls_; }

 private:
  SdlWindowBackend() = default;
  static int WatchEvents(void* self, SDL_Event* event);
  SDL_Texture* Prepare(const Texture& texture);
  // A streaming texture holding picture in its top-left corner, for this frame.
  SDL_Texture* UploadLayer(const Image& picture);
  void ReleaseUnownedTextures();
  // Draws the pending batch, if any, and empties it.
  void FlushBatch();

  struct WindowDeleter { void operator()(SDL_Window* window) const; };
  struct RendererDeleter { void operator()(SDL_Renderer* renderer) const; };
  struct TextureDeleter { void operator()(SDL_Texture* texture) const; };
  struct CachedTexture {
    std::weak_ptr<const Texture> owner;
    std::uint64_t version = 0;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
  };

  bool videoStarted_ = false;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  // The pending batch: triangles of consecutive quads with one texture and blend mode (reused
  // from frame to frame).
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  bool batchAdditive_ = false;
  std::vector<SDL_Vertex> glowVertices_;  // a quad's emission pass, built beside the batch
  std::vector<int> glowIndices_;
  int geometryCalls_ = 0;
  // This frame's masks, and the textures masked quads are laid over the frame from (reused
  // from frame to frame, grown as needed).
  std::unordered_map<int, MaskCoverage> masks_;
  struct LayerTexture {
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    int width = 0, height = 0;
  };
  std::vector<LayerTexture> layers_;
  size_t nextLayer_ = 0;
  bool fullscreen_ = false;
  // Written by the event watch, which SDL may call from the thread that pushed the event.
  std::atomic<bool> closeRequested_ = false;
  std::atomic<bool> focused_ = true;
  std::atomic<bool> minimised_ = false;
};

}  // namespace engine::render
