#pragma once
// Sprite: a region of a texture with a pivot and a scale from pixels to world units.
#include <memory>
#include <string>

#include "platform/engine/math/vector.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace engine::render {

struct Sprite {
  std::string key;
  std::shared_ptr<const Texture> texture;
  PixelRect rect;                // the sprite's pixels inside texture
  Vector2 pivot{0.5f, 0.5f};     // normalised, (0, 0) = bottom-left of the sprite
  float pixelsPerUnit = 100.0f;  // pixels that make one world unit

  Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::render
