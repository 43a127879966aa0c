#pragma once
// DrawList: what one frame draws, in order, in screen pixels (origin top-left, rows down).
// Both backends execute the same list, so a headless screenshot shows what the window shows.
//
// Masks: a Mask command gives a shape an id; later quads with that maskId show only where the
// shape's texture is opaque. Both backends show masked quads on the same pixels: the software
// rasteriser through a coverage buffer per mask, the window by shading the masked quad with
// that buffer and laying the result over the frame. Mask ids are unique within one list.
#include <array>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace engine::render {

// A pie of a quad: seen from the quad's centre, in its u-v space (u toward the source's right,
// v toward its bottom, both 0..1 so the pie ignores the aspect), the part swept from start
// through amount of a full turn. Angles are in turns from +u; clockwise turns from +u toward
// +v, which is clockwise on screen for an unflipped quad. An amount of 1 or more is the whole quad.
struct RadialFill {
  float amount = 1.0f;
  float start = 0.0f;
  bool clockwise = true;

  bool Whole() const { return !(amount < 1.0f); }
  // Whether the point (u, v) of the quad lies in the pie.
  bool Contains(float u, float v) const;
  // The pie's outline in u-v space, starting at the centre (a fan around it); empty when the
  // amount is 0 or less.
  std::vector<Vector2> Outline() const;
};

enum class DrawKind {
  Clear,  // fill `clip` with `color`
  Quad,   // draw texture region `source` onto `corners`
  Mask,   // define mask `maskId` from the opaque texels of `source` placed on `corners`
};

struct DrawCommand {
  DrawKind kind = DrawKind::Quad;
  // Valid while the list is executed; the list's producer keeps the textures alive.
  const Texture* texture = nullptr;
  PixelRect source;
  // Screen positions of the source's top-left, top-right, bottom-right and bottom-left corners.
  // Swapping corners flips the picture. The quad is drawn as the parallelogram spanned by the
  // first, second and fourth corner (every camera-facing sprite is one).
  std::array<Vector2, 4> corners{};
  Color color = Color::White();  // multiplies the texels (straight alpha)
  Color emission = Color::Clear();  // added to the lit texels' rgb
  int maskId = 0;                // Quad: 0 draws everywhere; Mask: the id being defined
  PixelRect clip;                // the camera viewport; nothing is drawn outside it
  RadialFill fill;               // Quad: only this pie of it shows
};

struct DrawList {
  std::vector<DrawCommand> commands;

  void Clear() { commands.clear(); }
};

// Screen bounding box of a quad's corners, rounded outwards.
PixelRect QuadBounds(const std::array<Vector2, 4>& corners);

}  // namespace engine::render
