#pragma once
// The size an image file declares in its header, read before anything is decoded, so a file that
// claims a huge picture can be refused without the decoder allocating for it. The format is
// detected from the content, never from the file's name: PNG, BMP, GIF (its screen and its first
// frame, the larger of each side) and JPEG (its first frame header).
#include <cstdint>
#include <optional>
#include <string>

namespace engine::render {

struct DeclaredSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// Empty when the file cannot be read, is in none of those formats, or its header is cut short.
std::optional<DeclaredSize> ReadDeclaredSize(const std::string& path);

}  // namespace engine::render
