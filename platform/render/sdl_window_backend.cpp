/*
 * Turns a draw list into SDL_Renderer calls on a desktop window. Render walks the commands in
 * order, cuts quads to their clip on the CPU and gathers their triangles in one pending batch,
 * which FlushBatch sends when the texture or blend state changes or another kind of drawing must
 * come next. Masked quads are shaded in software and copied over the frame from layer textures.
 * Ordinary textures are cached by id, refreshed when their version moves and dropped after Present
 * once their owner is gone. Window state arrives separately, through an event watch that sets
 * flags.
 */
#include "platform/render/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/render/software_rasterizer.h"

namespace engine::render {

namespace {

SDL_Rect ToSdl(PixelRect r) { return {r.x, r.y, r.width, r.height}; }

// Clamped before rounding, so a tint above 1 saturates instead of wrapping: 0.5 gives 127.5,
// rounded to 128, and 1.5 gives 255.
Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// A convex polygon small enough to live on the stack: a triangle or quad cut by four edges
// gains at most one vertex per edge.
struct Polygon {
  // A quad cut four times has at most 4 + 4 = 8 vertices, so Cut appends without a bounds check.
  // Entries from count on hold no meaningful data.
  std::array<SDL_Vertex, 12> vertices;
  int count = 0;
};

// The colour is copied from a, not blended; this holds because AppendQuad gives every vertex of a
// polygon the same colour.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  return {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
          a.color,
          {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Keeps the part of the polygon where sign * (coordinate - limit) >= 0, on x (axis 0) or y.
void Cut(Polygon& polygon, int axis, float limit, float sign) {
  Polygon kept;
  auto inside = [&](const SDL_Vertex& v) { return sign * ((axis == 0 ? v.position.x : v.position.y) - limit); };
  for (int i = 0; i < polygon.count; ++i) {
    const SDL_Vertex& a = polygon.vertices[i];
    const SDL_Vertex& b = polygon.vertices[(i + 1) % polygon.count];
    const float da = inside(a), db = inside(b);
    if (da >= 0.0f) kept.vertices[kept.count++] = a;
    // The edge crosses the limit, so da and db lie on different sides and da - db is not zero.
    // With limit 10 and sign 1, an edge from x = 4 to x = 14 has da = -6 and db = 4, so t = 0.6
    // and the new vertex lands on x = 10.
    if ((da >= 0.0f) != (db >= 0.0f)) kept.vertices[kept.count++] = Between(a, b, da / (da - db));
  }
  polygon = kept;
}

// Cuts a convex polygon to clip (Sutherland-Hodgman against the four edges), texture
// coordinates carried along, and appends what is left as a triangle fan.
void AppendClipped(Polygon polygon, PixelRect clip, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  Cut(polygon, 0, static_cast<float>(clip.x), 1.0f);
  Cut(polygon, 0, static_cast<float>(clip.Right()), -1.0f);
  Cut(polygon, 1, static_cast<float>(clip.y), 1.0f);
  Cut(polygon, 1, static_cast<float>(clip.Bottom()), -1.0f);
  if (polygon.count < 3) return;
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.vertices.begin(), polygon.vertices.begin() + polygon.count);
  // Indices count from the start of the shared vertex list, not of this polygon: four vertices
  // added at first = 8 give 8, 9, 10 and 8, 10, 11.
  for (int i = 1; i + 1 < polygon.count; ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

// Appends the quad of a command (or its pie, as a fan of triangles around the centre) cut to clip.
void AppendQuad(const DrawCommand& command, PixelRect clip, SDL_Color color, std::vector<SDL_Vertex>& vertices,
                std::vector<int>& indices) {
  const float tw = static_cast<float>(command.texture->width());
  const float th = static_cast<float>(command.texture->height());
  const PixelRect& s = command.source;
  const Vector2 origin = command.corners[0];
  const Vector2 along = command.corners[1] - origin;
  // Corner 2 is not read: the quad is taken as a parallelogram spanned by corners 0, 1 and 3.
  const Vector2 down = command.corners[3] - origin;
  // The vertex at (u, v) of the quad, both 0..1.
  auto at = [&](Vector2 uv) {
    const Vector2 p = origin + along * uv.x + down * uv.y;
    // Texture coordinates are fractions of the whole texture: a source at x = 16, 32 wide, in a
    // texture 64 wide runs from 0.25 to 0.75.
    return SDL_Vertex{{p.x, p.y}, color, {(s.x + uv.x * s.width) / tw, (s.y + uv.y * s.height) / th}};
  };
  if (command.fill.Whole()) {
    AppendClipped({{at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1})}, 4}, clip, vertices, indices);
    return;
  }
  const std::vector<Vector2> outline = command.fill.Outline();
  // Each triangle is cut by itself, because Cut needs a convex polygon and a pie of more than half
  // a turn is not one.
  for (size_t i = 1; i + 1 < outline.size(); ++i)
    AppendClipped({{at(outline[0]), at(outline[i]), at(outline[i + 1])}, 3}, clip, vertices, indices);
}

}  // namespace

// The deleters are defined here because the header only forward-declares the SDL types.
void SdlWindowBackend::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlWindowBackend::RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlWindowBackend::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const WindowOptions& options) {
  // Each early return below destroys this half-built object, and its destructor undoes the steps
  // that had succeeded.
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
  // SDL keeps this raw pointer until the destructor removes the watch, so it is registered only
  // once nothing else can fail.
  SDL_AddEventWatch(&SdlWindowBackend::WatchEvents, backend.get());
  return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
  // Removed first, so SDL stops calling into this object before its members go. If Open failed at
  // the renderer, there is a window but no watch, and the removal finds nothing.
  if (window_) SDL_DelEventWatch(&SdlWindowBackend::WatchEvents, this);
  textures_.clear();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// May run on another thread than Render, so it changes only the atomic flags.
int SdlWindowBackend::WatchEvents(void* self, SDL_Event* event) {
  auto* backend = static_cast<SdlWindowBackend*>(self);
  switch (event->type) {
    case SDL_QUIT: backend->closeRequested_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: backend->minimised_ = true; break;
    case SDL_APP_DIDENTERFOREGROUND: backend->minimised_ = false; break;
    case SDL_WINDOWEVENT:
      if (event->window.windowID != SDL_GetWindowID(backend->window_.get())) break;
      switch (event->window.event) {
        case SDL_WINDOWEVENT_CLOSE: backend->closeRequested_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: backend->focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: backend->focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: backend->minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back straight to maximised, so this clears the flag as well.
        case SDL_WINDOWEVENT_MAXIMIZED: backend->minimised_ = false; break;
        default: break;
      }
      break;
    default: break;
  }
  // SDL ignores what a watch returns; the event stays in the queue for its reader.
  return 0;
}

void SdlWindowBackend::ApplyCursorLock(CursorLockMode mode) {
  // Relative mode hides the pointer and reports only motion; the grab keeps it in the window.
  SDL_SetWindowGrab(window_.get(), mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
  // Locked alone turns relative mode on. A failure is logged only when locking was asked for, not
  // when leaving it.
  if (SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE) != 0 && mode == CursorLockMode::Locked)
    Log::Warning(std::string("Cannot lock the cursor: ") + SDL_GetError());
}

int SdlWindowBackend::width() const {
  int w = 0, h = 0;
  // The renderer's output is measured in pixels, which on a high-DPI display can exceed the
  // window's own size. A zero becomes 1, so the frame is never empty.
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
  // Inserts an empty entry for a new id; if creating its texture fails, the entry is erased again
  // and the next call starts afresh.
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
    // A weak reference, so the cache does not keep the texture alive. A texture not held by a
    // shared_ptr counts as expired and leaves the cache at the next Present.
    entry.owner = texture.weak_from_this();
    entry.version = 0;
  }
  if (entry.version != texture.version() && !image.Empty()) {
    SDL_UpdateTexture(entry.texture.get(), nullptr, image.pixels().data(), image.width() * 4);
    entry.version = texture.version();
  }
  return entry.texture.get();
}

SDL_Texture* SdlWindowBackend::UploadLayer(const Image& picture) {
  // Each masked quad of a frame takes its own slot, so an upload does not overwrite a layer
  // already used in that frame.
  if (nextLayer_ == layers_.size()) layers_.emplace_back();
  LayerTexture& layer = layers_[nextLayer_++];
  if (layer.width < picture.width() || layer.height < picture.height()) {
    // Each side only grows, so slots settle at the largest sizes seen: a 100 x 20 slot asked to
    // hold 40 x 50 becomes 100 x 50.
    layer.width = std::max(layer.width, picture.width());
    layer.height = std::max(layer.height, picture.height());
    layer.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          layer.width, layer.height));
    if (!layer.texture) {
      // A zero size makes the next use of this slot try to create the texture again.
      layer.width = layer.height = 0;
      return nullptr;
    }
    SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect area{0, 0, picture.width(), picture.height()};
  SDL_UpdateTexture(layer.texture.get(), &area, picture.pixels().data(), picture.width() * 4);
  return layer.texture.get();
}

void SdlWindowBackend::FlushBatch() {
  if (!indices_.empty()) {
    if (batchAdditive_) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_.get(), batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    // The texture is shared through the cache, and Prepare sets its blend mode only at creation,
    // so it must go back to normal blending here.
    if (batchAdditive_) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
    ++geometryCalls_;
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  batchAdditive_ = false;
}

void SdlWindowBackend::Render(const DrawList& list) {
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetClipRect(r, nullptr);
  const PixelRect screen{0, 0, width(), height()};
  masks_.clear();
  nextLayer_ = 0;
  geometryCalls_ = 0;
  FlushBatch();
  for (const DrawCommand& command : list.commands) {
    // An empty clip on the command means the whole screen; a clip that lies off screen leaves
    // nothing and the command is skipped.
    const PixelRect clip = PixelRect::Intersect(command.clip.Empty() ? screen : command.clip, screen);
    if (clip.Empty()) continue;
    if (command.kind == DrawKind::Mask) {
      // A mask draws nothing, so the batch goes on. It must precede its quads in the list, and a
      // later mask with the same id replaces it.
      if (command.texture) masks_[command.maskId] = SoftwareRasterizer::CoverMask(command, clip);
      continue;
    }
    if (command.kind == DrawKind::Clear) {
      // Earlier quads must reach SDL first, or they would be drawn over the clear instead of under
      // it.
      FlushBatch();
      const SDL_Color c = ToSdlColor(command.color);
      const SDL_Rect area = ToSdl(clip);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, &area);
      continue;
    }
    if (!command.texture || command.source.Empty()) continue;
    if (command.maskId != 0) {
      // A masked quad is shaded here exactly as the headless backend shades it, then laid over
      // the frame texel for pixel.
      const auto mask = masks_.find(command.maskId);
      if (mask == masks_.end() || mask->second.bounds.Empty()) continue;  // an undefined mask shows nothing
      const Image picture = SoftwareRasterizer::MaskedLayer(command, mask->second, clip);
      SDL_Texture* layer = UploadLayer(picture);
      if (!layer) continue;
      FlushBatch();
      // Only the picture's own area is copied, since the slot may be larger and hold old texels
      // beyond it.
      const SDL_Rect from{0, 0, picture.width(), picture.height()};
      const SDL_Rect to = ToSdl(mask->second.bounds);
      SDL_RenderCopy(r, layer, &from, &to);
      continue;
    }
    SDL_Texture* texture = Prepare(*command.texture);
    if (!texture) continue;
    // A pending glow pass also ends here, even with the same texture, so that a normal quad is
    // never drawn additively.
    if (texture != batchTexture_ || batchAdditive_) FlushBatch();
    batchTexture_ = texture;
    // Clipped here rather than with SDL's clip rectangle, which some renderers (the software
    // one among them) apply to geometry wrongly.
    const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
    AppendQuad(command, clip, ToSdlColor(command.color), vertices_, indices_);
    // Emission: an additive second pass of the same texels (the window's approximation of the
    // exact per-texel add the software rasteriser does), right after the quad itself.
    const Color& e = command.emission;
    // A quad clipped away entirely added no indices and so gets no glow either.
    if (indices_.size() == firstIndex || !(e.r > 0.0f || e.g > 0.0f || e.b > 0.0f)) continue;
    glowVertices_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(firstVertex), vertices_.end());
    glowIndices_.assign(indices_.begin() + static_cast<std::ptrdiff_t>(firstIndex), indices_.end());
    FlushBatch();
    // The glow takes the quad's alpha, so it fades together with the quad.
    const SDL_Color glow = ToSdlColor(Color(e.r, e.g, e.b, command.color.a));
    for (SDL_Vertex& v : glowVertices_) v.color = glow;
    // The copied indices still count from the old batch; with firstVertex = 8, the triangle 8, 9,
    // 10 becomes 0, 1, 2.
    for (int& index : glowIndices_) index -= static_cast<int>(firstVertex);
    // The flush left the batch empty, so swapping moves the glow in and keeps both buffers' memory
    // for reuse. It stays pending until the next flush.
    vertices_.swap(glowVertices_);
    indices_.swap(glowIndices_);
    batchTexture_ = texture;
    batchAdditive_ = true;
  }
  FlushBatch();
}

void SdlWindowBackend::Present() {
  SDL_RenderPresent(renderer_.get());
  // Render ended with a flush, so no pending batch still points at a texture released here.
  ReleaseUnownedTextures();
}

Image SdlWindowBackend::ReadPixels() const {
  Image image(width(), height());
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.Row(0), image.width() * 4) != 0)
    Log::Error(std::string("Cannot read the window's pixels: ") + SDL_GetError());
  return image;
}

void SdlWindowBackend::Resize(int width, int height) {
  // The size is in window units, so on a high-DPI display width() and height() may then report
  // more pixels.
  SDL_SetWindowSize(window_.get(), std::max(width, 1), std::max(height, 1));
}

void SdlWindowBackend::SetFullscreen(bool fullscreen) {
  // The flag moves only when SDL accepts the switch, so a refused request leaves fullscreen()
  // unchanged.
  if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

// Gathers events without taking them off the queue; the watch sees them as they are added.
void SdlWindowBackend::PumpEvents() { SDL_PumpEvents(); }

void SdlWindowBackend::ReleaseUnownedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace engine::render
