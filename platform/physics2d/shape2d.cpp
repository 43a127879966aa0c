/*
 * Converts a collider description into Box2D shapes that the caller owns. BuildShapes visits the
 * variant with one Builder, whose overload for the held alternative applies the scale, refuses
 * unusable input and appends to the builder's vector. Refusal is silent, so a caller notices it as
 * missing shapes.
 */
#include "platform/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace engine::physics {

namespace {

// Smallest extent that still gives Box2D a well-formed shape.
constexpr float kMinExtent = 1e-4f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

std::unique_ptr<b2Shape> MakeCircle(Vector2 center, float radius) {
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = ToB2(center);
  circle->m_radius = radius;
  return circle;
}

std::unique_ptr<b2Shape> MakeBox(Vector2 center, Vector2 halfSize) {
  auto box = std::make_unique<b2PolygonShape>();
  box->SetAsBox(halfSize.x, halfSize.y, ToB2(center), 0.0f);
  box->m_radius = 0.0f;
  return box;
}

// True when some three points span a triangle clearly bigger than Box2D's welding distance. Box2D replaces a hull without area by a unit
// box, so degenerate input is refused before it gets there.
bool HasArea(const std::vector<b2Vec2>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    for (size_t j = i + 1; j < points.size(); ++j) {
      for (size_t k = j + 1; k < points.size(); ++k) {
        const b2Vec2 e1 = points[j] - points[i];
        const b2Vec2 e2 = points[k] - points[i];
        // The cross product is twice the triangle's area, signed by winding, hence fabs: (0,0),
        // (1,0), (0,1) give 1 and pass, while points on one line give 0.
        if (std::fabs(b2Cross(e1, e2)) > 1e-4f) return true;
      }
    }
  }
  return false;
}

std::unique_ptr<b2Shape> MakePolygon(const std::vector<b2Vec2>& points) {
  // Box2D's Set asserts on counts outside this range, so the count is tested before the call.
  if (points.size() < 3 || points.size() > static_cast<size_t>(b2_maxPolygonVertices)) return nullptr;
  if (!HasArea(points)) return nullptr;
  auto polygon = std::make_unique<b2PolygonShape>();
  // Set computes the hull itself, so the points may come in either winding, also after a mirroring
  // scale.
  polygon->Set(points.data(), static_cast<int32>(points.size()));
  polygon->m_radius = 0.0f;
  return polygon;
}

struct Builder {
  Vector2 scale;
  std::vector<std::unique_ptr<b2Shape>> shapes;

  Vector2 Scaled(Vector2 v) const { return Vector2::Scale(v, scale); }
  // Extents use the absolute scale, offsets the signed one: scale (-3, 2) turns a box of size (2,
  // 1) at offset (1, 0) into half extents (3, 1) centred at (-3, 0).
  Vector2 AbsScale() const { return {std::fabs(scale.x), std::fabs(scale.y)}; }

  void operator()(const BoxShape& box) {
    const Vector2 half = Vector2::Scale(box.size, AbsScale()) * 0.5f;
    // The negated > also refuses NaN extents, since comparisons with NaN are false.
    if (!(half.x > kMinExtent && half.y > kMinExtent) || !Finite(box.offset)) return;
    shapes.push_back(MakeBox(Scaled(box.offset), half));
  }

  void operator()(const CircleShape& circle) {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3)
    // gives 1.5.
    const float radius = circle.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(radius > kMinExtent) || !std::isfinite(radius) || !Finite(circle.offset)) return;
    shapes.push_back(MakeCircle(Scaled(circle.offset), radius));
  }

  void operator()(const CapsuleShape& capsule) {
    const Vector2 size = Vector2::Scale(capsule.size, AbsScale());
    if (!(size.x > kMinExtent && size.y > kMinExtent) || !Finite(size) || !Finite(capsule.offset)) return;
    const Vector2 center = Scaled(capsule.offset);
    const bool vertical = capsule.direction == CapsuleDirection::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    const float radius = across * 0.5f;
    // Half the distance between the end circles' centres: a vertical 1 x 3 capsule gets radius 0.5
    // and halfSegment 1, so its ends reach 1.5 from the centre. It is 0 when the capsule is wider
    // than long, which leaves a single circle.
    const float halfSegment = std::max(0.0f, (along - across) * 0.5f);
    if (halfSegment <= kMinExtent) {
      shapes.push_back(MakeCircle(center, std::min(along, across) * 0.5f));
      return;
    }
    const Vector2 axis = vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
    const Vector2 boxHalf = vertical ? Vector2{radius, halfSegment} : Vector2{halfSegment, radius};
    shapes.push_back(MakeBox(center, boxHalf));
    shapes.push_back(MakeCircle(center + axis * halfSegment, radius));
    shapes.push_back(MakeCircle(center - axis * halfSegment, radius));
  }

  void operator()(const PolygonShape& polygon) {
    std::vector<b2Vec2> points;
    for (Vector2 p : polygon.points) {
      if (!Finite(p)) return;
      points.push_back(ToB2(Scaled(p + polygon.offset)));
    }
    if (auto shape = MakePolygon(points)) shapes.push_back(std::move(shape));
  }

  void operator()(const EdgeShape& edge) {
    for (size_t i = 0; i + 1 < edge.points.size(); ++i) {
      const Vector2 a = Scaled(edge.points[i] + edge.offset);
      const Vector2 b = Scaled(edge.points[i + 1] + edge.offset);
      // A bad or too short segment is skipped alone and the rest of the chain is still built,
      // unlike a polygon, where one non-finite point drops the whole shape.
      if (!Finite(a) || !Finite(b) || (b - a).SqrMagnitude() < kMinExtent * kMinExtent) continue;
      auto segment = std::make_unique<b2EdgeShape>();
      segment->SetTwoSided(ToB2(a), ToB2(b));
      shapes.push_back(std::move(segment));
    }
  }
};

}  // namespace

std::vector<std::unique_ptr<b2Shape>> BuildShapes(const ShapeDesc2D& desc, Vector2 scale) {
  Builder builder{scale, {}};
  if (Finite(scale)) std::visit(builder, desc);
  // A member is not moved implicitly on return, and a vector of unique_ptr cannot be copied.
  return std::move(builder.shapes);
}

}  // namespace engine::physics
