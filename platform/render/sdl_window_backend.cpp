#include "platform/render/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/base/log.h"

namespace engine::render {

namespace {

SDL_Rect ToSdl(PixelRect r) { return {r.x, r.y, r.width, r.height}; }

Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Cuts a convex polygon to clip (Sutherland-Hodgman against the four edges), texture
// coordinates carried along, and appends what is left as a triangle fan.
void AppendClipped(std::vector<SDL_Vertex> polygon, PixelRect clip, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices) {
  // Each edge keeps the side where inside(v) >= 0.
  const float left = static_cast<float>(clip.x), right = static_cast<float>(clip.Right());
  const float top = static_cast<float>(clip.y), bottom = static_cast<float>(clip.Bottom());
  const std::array<std::function<float(const SDL_Vertex&)>, 4> edges = {
      [=](const SDL_Vertex& v) { return v.position.x - left; }, [=](const SDL_Vertex& v) { return right - v.position.x; },
      [=](const SDL_Vertex& v) { return v.position.y - top; }, [=](const SDL_Vertex& v) { return bottom - v.position.y; }};
  for (const auto& inside : edges) {
    std::vector<SDL_Vertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const SDL_Vertex& a = polygon[i];
      const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
      const float da = inside(a), db = inside(b);
      if (da >= 0.0f) kept.push_back(a);
      if ((da >= 0.0f) != (db >= 0.0f)) {
        const float t = da / (da - db);
        kept.push_back({{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                        a.color,
                        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}});
      }
    }
    polygon.swap(kept);
    if (polygon.size() < 3) return;
  }
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

// The quad of a command (or its pie, as a fan of triangles around the centre) cut to clip.
// False when nothing is left.
bool ClipQuad(const DrawCommand& command, PixelRect clip, SDL_Color color, std::vector<SDL_Vertex>& vertices,
              std::vector<int>& indices) {
  const float tw = static_cast<float>(command.texture->width());
  const float th = static_cast<float>(command.texture->height());
  const PixelRect& s = command.source;
  const Vector2 origin = command.corners[0];
  const Vector2 along = command.corners[1] - origin;
  const Vector2 down = command.corners[3] - origin;
  // The vertex at (u, v) of the quad, both 0..1.
  auto at = [&](Vector2 uv) {
    const Vector2 p = origin + along * uv.x + down * uv.y;
    return SDL_Vertex{{p.x, p.y}, color, {(s.x + uv.x * s.width) / tw, (s.y + uv.y * s.height) / th}};
  };
  vertices.clear();
  indices.clear();
  if (command.fill.Whole()) {
    AppendClipped({at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1})}, clip, vertices, indices);
  } else {
    const std::vector<Vector2> outline = command.fill.Outline();
    for (size_t i = 1; i + 1 < outline.size(); ++i)
      AppendClipped({at(outline[0]), at(outline[i]), at(outline[i + 1])}, clip, vertices, indices);
  }
  return !indices.empty();
}

}  // namespace

void SdlWindowBackend::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlWindowBackend::RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlWindowBackend::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const WindowOptions& options) {
  std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  backend->videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  backend->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 1), std::max(options.height, 1), flags));
  if (!backend->window_) {
    Log::Error(std::string("Cannot open window: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 rendererFlags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  backend->renderer_.reset(SDL_CreateRenderer(backend->window_.get(), -1, rendererFlags));
  if (!backend->renderer_) {
    Log::Error(std::string("Cannot create renderer: ") + SDL_GetError());
    return nullptr;
  }
  backend->fullscreen_ = options.fullscreen;
  SDL_AddEventWatch(&SdlWindowBackend::WatchEvents, backend.get());
  return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
  if (window_) SDL_DelEventWatch(&SdlWindowBackend::WatchEvents, this);
  textures_.clear();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowBackend::WatchEvents(void* self, SDL_Event* event) {
  auto* backend = static_cast<SdlWindowBackend*>(self);
  if (event->type == SDL_QUIT) backend->closeRequested_ = true;
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
      event->window.windowID == SDL_GetWindowID(backend->window_.get()))
    backend->closeRequested_ = true;
  return 0;
}

void SdlWindowBackend::ApplyCursorLock(CursorLockMode mode) {
  // Relative mode hides the pointer and reports only motion; the grab keeps it in the window.
  SDL_SetWindowGrab(window_.get(), mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
  if (SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE) != 0 && mode == CursorLockMode::Locked)
    Log::Warning(std::string("Cannot lock the cursor: ") + SDL_GetError());
}

int SdlWindowBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return std::max(w, 1);
}

int SdlWindowBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return std::max(h, 1);
}

float SdlWindowBackend::dpi() const {
  float diagonal = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) return 96.0f;
  return diagonal;
}

Rect SdlWindowBackend::safeArea() const {
  return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

SDL_Texture* SdlWindowBackend::Prepare(const Texture& texture) {
  CachedTexture& entry = textures_[texture.id()];
  const Image& image = texture.image();
  if (!entry.texture) {
    entry.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          std::max(image.width(), 1), std::max(image.height(), 1)));
    if (!entry.texture) {
      textures_.erase(texture.id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeNearest);
    entry.owner = texture.weak_from_this();
    entry.version = 0;
  }
  if (entry.version != texture.version() && !image.Empty()) {
    SDL_UpdateTexture(entry.texture.get(), nullptr, image.pixels().data(), image.width() * 4);
    entry.version = texture.version();
  }
  return entry.texture.get();
}

void SdlWindowBackend::Render(const DrawList& list) {
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetClipRect(r, nullptr);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (const DrawCommand& command : list.commands) {
    if (command.kind == DrawKind::Mask) continue;  // the quads carry their mask's box as a clip
    PixelRect clip = PixelRect::Intersect(command.clip.Empty() ? PixelRect{0, 0, width(), height()} : command.clip,
                                          PixelRect{0, 0, width(), height()});
    if (command.kind == DrawKind::Quad && command.maskId != 0) clip = PixelRect::Intersect(clip, command.maskBounds);
    if (clip.Empty()) continue;
    if (command.kind == DrawKind::Clear) {
      const SDL_Color c = ToSdlColor(command.color);
      const SDL_Rect area = ToSdl(clip);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, &area);
      continue;
    }
    if (!command.texture || command.source.Empty()) continue;
    SDL_Texture* texture = Prepare(*command.texture);
    if (!texture) continue;
    // Clipped here rather than with SDL's clip rectangle, which some renderers (the software
    // one among them) apply to geometry wrongly.
    if (!ClipQuad(command, clip, ToSdlColor(command.color), vertices, indices)) continue;
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Emission: an additive second pass of the same texels (the window's approximation of the
    // exact per-texel add the software rasteriser does).
    const Color& e = command.emission;
    if (e.r > 0.0f || e.g > 0.0f || e.b > 0.0f) {
      const SDL_Color glow = ToSdlColor(Color(e.r, e.g, e.b, command.color.a));
      for (SDL_Vertex& v : vertices) v.color = glow;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
      SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
  }
}

void SdlWindowBackend::Present() {
  SDL_RenderPresent(renderer_.get());
  ReleaseUnownedTextures();
}

Image SdlWindowBackend::ReadPixels() const {
  Image image(width(), height());
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.Row(0), image.width() * 4) != 0)
    Log::Error(std::string("Cannot read the window's pixels: ") + SDL_GetError());
  return image;
}

void SdlWindowBackend::Resize(int width, int height) {
  SDL_SetWindowSize(window_.get(), std::max(width, 1), std::max(height, 1));
}

void SdlWindowBackend::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

void SdlWindowBackend::PumpEvents() { SDL_PumpEvents(); }

void SdlWindowBackend::ReleaseUnownedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace engine::render
