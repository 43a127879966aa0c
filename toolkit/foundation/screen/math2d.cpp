/*
 * Solves p1 + a * v = p3 + b * u with 2D cross products and accepts the result when both positions
 * lie in 0..1.
 */
#include "toolkit/foundation/screen/math2d.h"

namespace orvan {

bool Math2d::LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                      engine::Vector2 p4, engine::Vector2& intersection) {
  intersection = engine::Vector2::Zero();
  const engine::Vector2 a = p2 - p1;
  const engine::Vector2 b = p4 - p3;
  // Zero for parallel directions, including overlapping segments on one line.
  const float den = a.x * b.y - a.y * b.x;
  if (den == 0.0f) return false;

  const engine::Vector2 d = p3 - p1;
  const float u = (a.y * d.x - a.x * d.y) / den;  // position along p3-p4
  if (u < 0.0f || u > 1.0f) return false;
  const float v = (d.x * b.y - d.y * b.x) / den;  // position along p1-p2
  if (v < 0.0f || v > 1.0f) return false;

  // For (0,0)-(2,2) and (0,2)-(2,0), den is -8, u and v are 0.5, and the point is (1, 1).
  intersection = p1 + a * v;
  return true;
}

}  // namespace orvan
