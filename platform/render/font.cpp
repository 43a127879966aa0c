/*
 * Opens a font face, renders its glyphs on first use and lays out lines of text. Layout asks
 * GetGlyph for each character; GetGlyph answers from the cache or calls Render, which copies the
 * glyph's pixels into a shared page and keeps the sprite. Cached glyphs stay for later layouts, up
 * to a fixed limit.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/base/log.h"
#include "platform/render/sdl_surface.h"
#include "platform/engine/data/utf8.h"

namespace engine::render {

namespace {

constexpr int kGlyphPageSize = 512;

}  // namespace

void Font::FaceDeleter::operator()(TTF_Font* face) const {
  TTF_CloseFont(face);
  TTF_Quit();  // balances the TTF_Init of Open; the library counts its users
}

std::shared_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* face = TTF_OpenFont(path.c_str(), std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
  if (!face) {
    Log::Error("Cannot open font '" + path + "': " + TTF_GetError());
    // No Font exists yet whose deleter could balance the TTF_Init above.
    TTF_Quit();
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(face, std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize)));
}

Font::Font(TTF_Font* face, int pixelSize)
    : face_(face), pixelSize_(pixelSize), lineHeight_(std::max(TTF_FontLineSkip(face), 1)), pages_(kGlyphPageSize) {
  if (TTF_GlyphIsProvided32(face, 0xFFFD)) fallback_ = 0xFFFD;
}

Font::~Font() = default;

const Glyph& Font::GetGlyph(char32_t codePoint) {
  if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
  // The fallback is exempt from this test and the next, which ends the recursion even if the face
  // lacks it or the cache is full.
  if (!TTF_GlyphIsProvided32(face_.get(), codePoint) && codePoint != fallback_) return GetGlyph(fallback_);
  if (glyphs_.size() >= kMaxCachedGlyphs && codePoint != fallback_) {
    if (!warnedFull_) Log::Warning("Glyph cache is full; further characters show as a replacement");
    warnedFull_ = true;
    return GetGlyph(fallback_);
  }
  return glyphs_.emplace(codePoint, Render(codePoint)).first->second;
}

Glyph Font::Render(char32_t codePoint) {
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face_.get(), codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
  glyph.offsetX = std::min(minX, 0);
  // The advance is already set, so a space still moves the pen.
  if (maxX <= minX || maxY <= minY) return glyph;  // nothing to draw (a space)
  SurfacePtr rendered(TTF_RenderGlyph32_Blended(face_.get(), codePoint, SDL_Color{255, 255, 255, 255}));
  if (!rendered) return glyph;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return glyph;
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  // Copied row by row because the surface's pitch may be larger than its width in bytes.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(image.Row(row), static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                static_cast<size_t>(rgba->w) * sizeof(Color32));
  SDL_UnlockSurface(rgba.get());
  const std::string key = "U+" + std::to_string(static_cast<std::uint32_t>(codePoint));
  // If the page refuses the image, the glyph is cached without a sprite: it keeps its advance,
  // draws nothing and is not tried again.
  if (pages_.Add({key, std::move(image), {0.0f, 1.0f}, 1.0f})) glyph.sprite = pages_.Find(key);
  return glyph;
}

TextLayout Font::Layout(std::string_view utf8, TextAlignment alignment) {
  TextLayout layout;
  const std::u32string text = Utf8::Decode(utf8);
  size_t lineStart = 0;  // first glyph of the current line in layout.glyphs
  float penX = 0.0f;
  float lineTop = 0.0f;
  char32_t previous = 0;
  auto finishLine = [&] {
    const float shift = alignment == TextAlignment::Left ? 0.0f
                        : alignment == TextAlignment::Center ? -penX * 0.5f
                                                              : -penX;
    for (size_t i = lineStart; i < layout.glyphs.size(); ++i) layout.glyphs[i].x += shift;
    layout.width = std::max(layout.width, penX);
    lineStart = layout.glyphs.size();
  };
  for (char32_t c : text) {
    if (c == U'\n') {
      finishLine();
      penX = 0.0f;
      lineTop += lineHeight_;
      // Kerning does not reach across a line break.
      previous = 0;
      continue;
    }
    if (c < 0x20) continue;  // other control characters draw nothing
    const Glyph& glyph = GetGlyph(c);
    if (previous) penX += TTF_GetFontKerningSizeGlyphs32(face_.get(), previous, c);
    if (glyph.sprite) layout.glyphs.push_back({glyph.sprite, penX + glyph.offsetX, lineTop});
    penX += glyph.advance;
    previous = c;
  }
  // The last line has no newline to finish it. Empty text therefore still has width 0 and the
  // height of one line.
  finishLine();
  layout.height = lineTop + lineHeight_;
  return layout;
}

}  // namespace engine::render
