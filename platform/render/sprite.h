#pragma once
// Sprite: a region of a texture with a pivot and a scale from pixels to world units.
#include <memory>
#include <string>

#include "platform/engine/math/vector.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace engine::render {

// Texels at each edge of a sprite that a sliced (9-slice) draw keeps unstretched; all zero for
// a sprite that only stretches.
struct SpriteBorder {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  bool None() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
  std::string key;
  std::shared_ptr<const Texture> texture;
  PixelRect rect;                // the sprite's pixels inside texture
  Vector2 pivot{0.5f, 0.5f};     // normalised, (0, 0) = bottom-left of the sprite
  float pixelsPerUnit = 100.0f;  // pixels that make one world unit
  SpriteBorder border{};  // none

  Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::render
