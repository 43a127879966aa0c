#pragma once
// SoftwareRasterizer: executes a DrawList into an Image. Sampling is nearest-texel at pixel
// centres; blending is straight-alpha "over", the same equation the window uses.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace engine::render {

class SoftwareRasterizer {
 public:
  // Masks defined by the list live until the end of this call.
  void Execute(const DrawList& list, Image& target);

 private:
  struct MaskCoverage {
    int id = 0;
    PixelRect bounds;
    std::vector<std::uint8_t> inside;  // one byte per pixel of bounds: 1 where the mask shows
  };

  void DrawQuad(const DrawCommand& command, Image& target) const;
  void DefineMask(const DrawCommand& command, const Image& target);
  const MaskCoverage* FindMask(int id) const;

  std::vector<MaskCoverage> masks_;
};

}  // namespace engine::render
