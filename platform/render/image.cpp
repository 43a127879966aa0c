/*
 * Stores pixels row by row in one vector and exchanges them with files through SDL surfaces.
 * Loading goes from the declared size to decoding, a second size check, conversion and a row copy;
 * the first step that fails logs a warning and gives no image.
 */
#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/engine/base/log.h"
#include "platform/render/image_header.h"
#include "platform/render/sdl_surface.h"

namespace engine::render {

namespace {

// Pictures larger than this are refused before decoding: a hostile file must not exhaust
// memory (or crash the decoder) by declaring a huge size.
constexpr std::uint32_t kMaxImageSide = 8192;
// Caps the area as well as the sides: 8192 x 2048 just passes, 8192 x 2049 does not.
constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;

bool TooLarge(std::uint64_t width, std::uint64_t height) {
  // The side tests come first, so the product is only formed from values up to 8192 and cannot
  // overflow.
  return width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels;
}

}  // namespace

// The members are initialised in declaration order, so the vector is sized from the clamped sides,
// not the raw arguments.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Color32 Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void Image::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void Image::CopyFrom(const Image& source, int x, int y) {
  // Clipping happens in this image's coordinates; subtracting x and y leads back into the source.
  // With x = -2 and a source 5 wide, copying starts at source column 2 and takes at most 3 pixels.
  const PixelRect area = PixelRect::Intersect(Bounds(), {x, y, source.width(), source.height()});
  for (int row = area.y; row < area.Bottom(); ++row) {
    const Color32* from = source.Row(row - y) + (area.x - x);
    std::copy(from, from + area.width, Row(row) + area.x);
  }
}

std::optional<Image> Image::Load(const std::string& path) {
  // The size is read from the header of whatever format the content is, before decoding.
  const std::optional<DeclaredSize> declared = ReadDeclaredSize(path);
  if (!declared) {
    Log::Warning("Cannot read image '" + path + "': not a PNG, BMP, GIF or JPEG file whose size can be read");
    return std::nullopt;
  }
  if (TooLarge(declared->width, declared->height)) {
    Log::Warning("Image '" + path + "' is too large (" + std::to_string(declared->width) + " x " +
                 std::to_string(declared->height) + ")");
    return std::nullopt;
  }
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    Log::Warning("Cannot read image '" + path + "': " + IMG_GetError());
    return std::nullopt;
  }
  // The decoder may still make more of a file than its header said.
  if (TooLarge(static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h))) {
    Log::Warning("Image '" + path + "' is too large");
    return std::nullopt;
  }
  // The decoder returns whatever pixel format suits the file. Converting to four bytes in R, G, B,
  // A order is what makes the raw row copy below valid.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::Warning("Cannot convert image '" + path + "': " + SDL_GetError());
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  // Copied row by row because a surface's pitch may include padding after the pixels, while the
  // rows here are contiguous.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(image.Row(row), static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                static_cast<size_t>(rgba->w) * sizeof(Color32));
  SDL_UnlockSurface(rgba.get());
  return image;
}

bool Image::SavePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Cannot write empty image to '" + path + "'");
    return false;
  }
  // The surface borrows our pixels; IMG_SavePNG only reads them.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels_.data()), width_, height_, 32,
                                                        width_ * static_cast<int>(sizeof(Color32)),
                                                        SDL_PIXELFORMAT_RGBA32));
  // IMG_GetError reads SDL's own error text, so the message also covers a surface that could not
  // be created.
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    Log::Error("Cannot write image '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::render
