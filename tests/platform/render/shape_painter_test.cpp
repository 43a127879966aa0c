/*
 * Paints shapes into images and samples single pixels whose colour follows from the geometry, then
 * counts partly transparent pixels to see that edges are smoothed. Each table row pairs a style
 * with one point, kept clear of the blended edge.
 */
#include "platform/render/shape_painter.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

struct ShapeCase {
  const char* name;
  ShapeStyle style;
  int x, y;
  Color32 expected;
};

TEST(ShapePainter, PaintsFillOutlineAndTransparentOutside) {
  const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), clear(0, 0, 0, 0);
  // Gives a red shape of the given size; the variants below change only what their rows examine.
  auto style = [](ShapeKind kind, int w, int h) {
    ShapeStyle s;
    s.kind = kind;
    s.width = w;
    s.height = h;
    s.fill = Color::Red();
    return s;
  };
  // With radius 8 the corner arc is centred on (8, 8). The middle of pixel (0, 0) lies about 10.6
  // away, so it stays clear.
  ShapeStyle rounded = style(ShapeKind::RoundedBox, 40, 20);
  rounded.cornerRadius = 8;
  ShapeStyle ring = style(ShapeKind::Circle, 40, 40);
  ring.fill = Color::Clear();
  ring.outline = Color::Blue();
  // The band covers roughly x = 0 to 4 on the middle row, so x = 2 is well within it.
  ring.outlineWidth = 4;
  ShapeStyle outlined = style(ShapeKind::Box, 20, 20);
  outlined.outline = Color::Blue();
  outlined.outlineWidth = 3;
  const std::vector<ShapeCase> cases = {
      {"box corner", style(ShapeKind::Box, 10, 10), 0, 0, red},
      {"rounded centre", rounded, 20, 10, red},
      {"rounded corner", rounded, 0, 0, clear},
      {"rounded edge middle", rounded, 0, 10, red},
      {"circle centre", style(ShapeKind::Circle, 30, 30), 15, 15, red},
      {"circle corner", style(ShapeKind::Circle, 30, 30), 1, 1, clear},
      {"capsule end middle", style(ShapeKind::Capsule, 60, 20), 1, 10, red},
      {"capsule corner", style(ShapeKind::Capsule, 60, 20), 1, 1, clear},
      {"ring band", ring, 2, 20, blue},
      {"ring hole", ring, 20, 20, clear},
      {"outlined edge", outlined, 1, 10, blue},
      {"outlined centre", outlined, 10, 10, red},
  };
  for (const ShapeCase& c : cases) {
    const Image image = PaintShape(c.style);
    EXPECT_EQ(image.width(), c.style.width) << c.name;
    EXPECT_EQ(image.GetPixel(c.x, c.y), c.expected) << c.name;
  }
}

TEST(ShapePainter, EdgesAreAntiAliased) {
  ShapeStyle circle;
  circle.kind = ShapeKind::Circle;
  circle.width = circle.height = 64;
  const Image image = PaintShape(circle);
  int partial = 0;
  for (const Color32& p : image.pixels()) partial += p.a > 0 && p.a < 255;
  // A circle 64 wide has an edge about 200 pixels long, so 50 leaves ample room.
  EXPECT_GT(partial, 50);
}

}  // namespace
}  // namespace engine::render
