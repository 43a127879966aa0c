#pragma once
// SoftwareRasterizer: executes a DrawList into an Image. Sampling is nearest-texel at pixel
// centres; blending is straight-alpha "over", the same equation the window uses.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace engine::render {

// The pixels a mask shape covers: those whose centre samples an opaque enough texel. Both
// backends cut masked quads to exactly these pixels.
struct MaskCoverage {
  int id = 0;
  PixelRect bounds;
  std::vector<std::uint8_t> inside;  // one byte per pixel of bounds: 1 where the mask shows

};

class SoftwareRasterizer {
 public:
  // Masks defined by the list live until the end of this call.
  void Execute(const DrawList& list, Image& target);

  // The coverage of a Mask command on a target of the given bounds.
  static MaskCoverage CoverMask(const DrawCommand& command, PixelRect target);
  // What a masked quad draws, as a straight-alpha picture of the mask's bounds (transparent
  // elsewhere): drawn over a frame with "over" blending it gives what the quad draws there.
  static Image MaskedLayer(const DrawCommand& command, const MaskCoverage& mask, PixelRect target);

 private:
  void DrawQuad(const DrawCommand& command, Image& target) const;
  const MaskCoverage* FindMask(int id) const;

  std::vector<MaskCoverage> masks_;
};

}  // namespace engine::render
