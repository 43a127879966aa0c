#include "platform/render/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Signed distance from p to a box of half-size (hx, hy) centred at the origin whose corners
// are rounded by radius: negative inside, positive outside.
float RoundedBoxDistance(float px, float py, float hx, float hy, float radius) {
  const float qx = std::fabs(px) - (hx - radius);
  const float qy = std::fabs(py) - (hy - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  const float inside = std::min(std::max(qx, qy), 0.0f);
  return outside + inside - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

Image PaintShape(const ShapeStyle& style) {
  Image image(style.width, style.height);
  const float hx = image.width() * 0.5f;
  const float hy = image.height() * 0.5f;
  float radius = 0.0f;
  switch (style.kind) {
    case ShapeKind::Box: radius = 0.0f; break;
    case ShapeKind::RoundedBox: radius = std::clamp(style.cornerRadius, 0.0f, std::min(hx, hy)); break;
    case ShapeKind::Circle:
    case ShapeKind::Capsule: radius = std::min(hx, hy); break;
  }
  // A circle in a non-square image is the largest circle that fits, centred.
  const float shapeHx = style.kind == ShapeKind::Circle ? radius : hx;
  const float shapeHy = style.kind == ShapeKind::Circle ? radius : hy;
  const float band = std::max(style.outlineWidth, 0.0f);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const float d = RoundedBoxDistance(x + 0.5f - hx, y + 0.5f - hy, shapeHx, shapeHy, radius);
      const float shape = Coverage(d);
      if (shape <= 0.0f) continue;
      // Share of the pixel that lies in the outline band [-band, 0] rather than the fill.
      const float ring = band > 0.0f ? std::clamp(0.5f + d + band, 0.0f, 1.0f) : 0.0f;
      const Color fill = style.fill, edge = style.outline;
      const float fillA = fill.a * (1.0f - ring), edgeA = edge.a * ring;
      const float a = fillA + edgeA;
      if (a <= 0.0f) continue;
      const Color mixed((fill.r * fillA + edge.r * edgeA) / a, (fill.g * fillA + edge.g * edgeA) / a,
                        (fill.b * fillA + edge.b * edgeA) / a, a * shape);
      image.SetPixel(x, y, Color32(mixed));
    }
  }
  return image;
}

}  // namespace engine::render
