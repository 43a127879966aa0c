#pragma once
// 2D geometry helpers.
#include "platform/engine/math/vector.h"

namespace orvan {

class Math2d {
 public:
  // Whether segment p1-p2 meets segment p3-p4 (touching at an end point counts).
  // `intersection` is set to (0, 0) first and to the meeting point when there is one;
  // parallel segments never meet.
  static bool LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                       engine::Vector2 p4, engine::Vector2& intersection);
};

}  // namespace orvan
