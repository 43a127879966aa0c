#include "toolkit/foundation/screen/math2d.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvan {
namespace {

using engine::Vector2;

TEST(Math2dTest, LineSegmentsIntersection) {
  struct Case {
    const char* name;
    Vector2 p1, p2, p3, p4;
    bool meets;
    Vector2 point;
  };
  const std::vector<Case> cases = {
      {"crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}},
      {"diagonals", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
      {"touching at an end point", {0, 0}, {2, 0}, {2, 0}, {2, 3}, true, {2, 0}},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},
      {"collinear", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
      {"lines meet beyond the second segment", {0, 0}, {2, 0}, {1, 1}, {1, 3}, false, {0, 0}},
      {"lines meet beyond the first segment", {0, 0}, {2, 0}, {3, -1}, {3, 1}, false, {0, 0}},
  };
  for (const auto& c : cases) {
    Vector2 intersection{9, 9};
    EXPECT_EQ(Math2d::LineSegmentsIntersection(c.p1, c.p2, c.p3, c.p4, intersection), c.meets) << c.name;
    EXPECT_FLOAT_EQ(intersection.x, c.point.x) << c.name;
    EXPECT_FLOAT_EQ(intersection.y, c.point.y) << c.name;
  }
}

}  // namespace
}  // namespace orvan
