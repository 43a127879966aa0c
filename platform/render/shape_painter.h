#pragma once
// Procedural sprite shapes painted with anti-aliased edges from signed distances.
#include "platform/engine/math/color.h"
#include "platform/render/image.h"

namespace engine::render {

enum class ShapeKind { Box, RoundedBox, Circle, Capsule };

struct ShapeStyle {
  ShapeKind kind = ShapeKind::Box;
  int width = 64;   // pixels
  int height = 64;
  float cornerRadius = 0.0f;  // rounded boxes; circles and capsules derive theirs from the size
  Color fill = Color::White();  // Color::Clear() for an outline only
  Color outline = Color::Clear();
  float outlineWidth = 0.0f;  // pixels, drawn inside the shape's edge
};

// An image of exactly width x height pixels holding the shape.
Image PaintShape(const ShapeStyle& style);

}  // namespace engine::render
