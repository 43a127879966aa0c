#pragma once
// A half-line from an origin along a unit direction: what a camera casts through a screen point.
#include "platform/engine/math/vector.h"

namespace engine::render {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine::render
