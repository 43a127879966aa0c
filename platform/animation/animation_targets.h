// What clips drive beyond the transform: render components implement these so that an
// animator can tint or swap the sprite of an object without knowing the renderer.
#pragma once

#include <string>

#include "platform/engine/math/color.h"

namespace engine::animation {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color AnimatedColor() const = 0;
  virtual void SetAnimatedColor(Color color) = 0;
};

class ISpriteTarget {
 public:
  virtual ~ISpriteTarget() = default;
  virtual void SetAnimatedSprite(const std::string& spriteKey) = 0;
};

}  // namespace engine::animation
