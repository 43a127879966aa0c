#pragma once
// Image: an RGBA8 picture in memory, rows from top to bottom. Atlas pages, glyph pages, the
// headless frame buffer and screenshots are all images; PNG reading and writing go through
// SDL2_image.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/render/pixel_rect.h"

namespace engine::render {

class Image {
 public:
  Image() = default;
  // Sizes below zero count as zero.
  Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }

  // Reads outside the image give transparent black; writes outside are ignored.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  Color32* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Color32* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<Color32>& pixels() const { return pixels_; }

  void Fill(Color32 color);
  // Copies source into this image with its top-left corner at (x, y), clipped to this image.
  void CopyFrom(const Image& source, int x, int y);

  // Reads a PNG, BMP, GIF or JPEG, whatever its name says; a picture that declares more than
  // the size cap is refused from its header, before decoding (image_header.h). A missing,
  // broken, too large or other file logs a warning naming the path and gives no image.
  static std::optional<Image> Load(const std::string& path);
  // Writes a PNG; false (and an error in the log) when the file cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine::render
