#pragma once
// Collider shape descriptions in the owner's local space, and their Box2D form.
//
// A description is what a collider component stores; BuildShapes turns it into one or more
// Box2D shapes in body space with the owner's scale applied. A capsule becomes a box and two
// circles, an edge chain one segment per pair of points. Box and polygon shapes carry no skin
// radius, so overlap tests are exact.
#include <memory>
#include <variant>
#include <vector>

#include <box2d/b2_shape.h>

#include "platform/engine/math/vector.h"

namespace engine::physics {

enum class CapsuleDirection { Vertical, Horizontal };

struct BoxShape {
  BoxShape(Vector2 size_ = {1.0f, 1.0f}, Vector2 offset_ = {}) : size(size_), offset(offset_) {}
  Vector2 size;
  Vector2 offset;
};

struct CircleShape {
  CircleShape(float radius_ = 0.5f, Vector2 offset_ = {}) : radius(radius_), offset(offset_) {}
  float radius;
  Vector2 offset;
};

// size is the full width and height; the rounded ends lie along direction.
struct CapsuleShape {
  CapsuleShape(Vector2 size_ = {0.5f, 1.0f}, CapsuleDirection direction_ = CapsuleDirection::Vertical,
               Vector2 offset_ = {})
      : size(size_), direction(direction_), offset(offset_) {}
  Vector2 size;
  CapsuleDirection direction;
  Vector2 offset;
};

// A convex polygon of 3 to 8 points (their convex hull is used).
struct PolygonShape {
  PolygonShape(std::vector<Vector2> points_ = {}, Vector2 offset_ = {}) : points(std::move(points_)), offset(offset_) {}
  std::vector<Vector2> points;
  Vector2 offset;
};

// An open chain of segments through at least two points.
struct EdgeShape {
  EdgeShape(std::vector<Vector2> points_ = {}, Vector2 offset_ = {}) : points(std::move(points_)), offset(offset_) {}
  std::vector<Vector2> points;
  Vector2 offset;
};

using ShapeDesc2D = std::variant<BoxShape, CircleShape, CapsuleShape, PolygonShape, EdgeShape>;

// Box2D shapes for desc scaled by scale. Empty when the shape is degenerate (zero size, fewer
// points than it needs, collinear points, more than 8 polygon points or non-finite values).
std::vector<std::unique_ptr<b2Shape>> BuildShapes(const ShapeDesc2D& desc, Vector2 scale);

}  // namespace engine::physics
