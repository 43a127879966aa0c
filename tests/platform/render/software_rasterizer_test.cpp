/*
 * Feeds hand-made draw commands to the software rasterizer and reads back single pixels. Helpers
 * build textured quads, a test puts them in the fixture's list, and Run executes that list onto a
 * small opaque black frame, so an untouched pixel is recognisable. The cases cover clears, texture
 * mapping, blending, masks, clipping and extreme corners. Textures are held in local pointers
 * until Run has finished, since commands refer to them by address.
 */
#include "platform/render/software_rasterizer.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::render {
namespace {

// A texture whose left half is red and right half blue, so flips are visible.
std::shared_ptr<Texture> RedBlue() {
  Image image(4, 4, Color32(255, 0, 0, 255));
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) image.SetPixel(x, y, Color32(0, 0, 255, 255));
  return Texture::Create(std::move(image), "red-blue");
}

// Corners go top left, top right, bottom right, bottom left, matching the corners of the source
// rectangle. Nothing orders the arguments, so left greater than right gives a mirrored quad.
std::array<Vector2, 4> Box(float left, float top, float right, float bottom) {
  return {Vector2{left, top}, Vector2{right, top}, Vector2{right, bottom}, Vector2{left, bottom}};
}

DrawCommand Quad(const Texture& texture, std::array<Vector2, 4> corners, Color color = Color::White()) {
  DrawCommand c;
  c.kind = DrawKind::Quad;
  // Only the address is stored: the texture must stay alive until the list has been executed.
  c.texture = &texture;
  c.source = {0, 0, texture.width(), texture.height()};
  c.corners = corners;
  c.color = color;
  return c;
}

class RasterizerTest : public ::testing::Test {
 protected:
  Image frame{20, 20, Color32(0, 0, 0, 255)};
  SoftwareRasterizer rasterizer;
  DrawList list;
  // Neither the list nor the frame is reset here, so a test that runs twice must do that itself.
  void Run() { rasterizer.Execute(list, frame); }
};

TEST_F(RasterizerTest, ClearFillsOnlyItsClip) {
  DrawCommand clear;
  clear.kind = DrawKind::Clear;
  clear.color = Color::Green();
  // Position and size: five pixels from 5, so 9 is the last one filled and 10 is outside.
  clear.clip = {5, 5, 5, 5};
  list.commands.push_back(clear);
  Run();
  EXPECT_EQ(frame.GetPixel(5, 5), Color32(0, 255, 0, 255));
  EXPECT_EQ(frame.GetPixel(9, 9), Color32(0, 255, 0, 255));
  EXPECT_EQ(frame.GetPixel(10, 10), Color32(0, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel(4, 5), Color32(0, 0, 0, 255));
}

TEST_F(RasterizerTest, QuadCoversExactlyItsPixelsAndFlipsBySwappedCorners) {
  auto texture = RedBlue();
  // Four texels over eight pixels: red fills x = 0 to 3 and blue x = 4 to 7.
  list.commands.push_back(Quad(*texture, Box(0, 0, 8, 8)));
  // Same picture mirrored: corners given right to left.
  list.commands.push_back(Quad(*texture, Box(18, 10, 10, 18)));
  Run();
  EXPECT_EQ(frame.GetPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel(7, 7), Color32(0, 0, 255, 255));
  EXPECT_EQ(frame.GetPixel(8, 0), Color32(0, 0, 0, 255)) << "the right edge is exclusive";
  EXPECT_EQ(frame.GetPixel(10, 10), Color32(0, 0, 255, 255)) << "mirrored: blue on the left";
  EXPECT_EQ(frame.GetPixel(17, 17), Color32(255, 0, 0, 255));
}

TEST_F(RasterizerTest, TintAlphaAndEmissionCombine) {
  auto white = Texture::White();
  struct Case { Color tint; Color emission; Color32 expected; };
  // Halves round up: 0.5 x 255 = 127.5 gives 128. Emission is added after the tint, so a black
  // quad still shows 0.25 x 255, rounded to 64.
  const std::vector<Case> cases = {
      {Color(1, 0.5f, 0, 1), Color::Clear(), Color32(255, 128, 0, 255)},
      {Color(1, 1, 1, 0.5f), Color::Clear(), Color32(128, 128, 128, 255)},  // half white over black
      {Color(0, 0, 0, 1), Color(0, 0.25f, 0, 0), Color32(0, 64, 0, 255)},
      {Color(1, 1, 1, 0), Color::Clear(), Color32(0, 0, 0, 255)},          // fully transparent
  };
  for (const Case& c : cases) {
    // Refilled for each case, otherwise a translucent quad would blend over the previous result.
    frame.Fill(Color32(0, 0, 0, 255));
    list.commands = {Quad(*white, Box(0, 0, 4, 4), c.tint)};
    list.commands[0].emission = c.emission;
    Run();
    EXPECT_EQ(frame.GetPixel(1, 1), c.expected) << c.tint.r << "," << c.tint.g << "," << c.tint.a;
  }
}

TEST_F(RasterizerTest, RotatedQuadCoversItsDiamond) {
  auto white = Texture::White();
  // A square turned 45 degrees around (10, 10).
  list.commands.push_back(Quad(*white, {Vector2{10, 4}, Vector2{16, 10}, Vector2{10, 16}, Vector2{4, 10}}));
  Run();
  // The diamond holds points whose horizontal and vertical distances from (10, 10) add up to at
  // most 6. The middle of pixel (10, 5) gives 0.5 + 4.5 = 5, inside; that of (5, 5) gives 4.5 +
  // 4.5 = 9, outside.
  EXPECT_EQ(frame.GetPixel(10, 10).r, 255);
  EXPECT_EQ(frame.GetPixel(10, 5).r, 255);
  EXPECT_EQ(frame.GetPixel(5, 5).r, 0) << "the corners of the bounding box stay empty";
  EXPECT_EQ(frame.GetPixel(15, 15).r, 0);
}

TEST_F(RasterizerTest, MaskLimitsQuadsThatReferToIt) {
  auto white = Texture::White();
  DrawCommand mask = Quad(*white, Box(0, 0, 10, 20));
  // A mask has the geometry of a quad; the kind makes it define a region under its id instead of
  // painting.
  mask.kind = DrawKind::Mask;
  mask.maskId = 1;
  list.commands.push_back(mask);
  DrawCommand inside = Quad(*white, Box(0, 0, 20, 10), Color::Red());
  inside.maskId = 1;
  list.commands.push_back(inside);
  DrawCommand unknown = Quad(*white, Box(0, 10, 20, 20), Color::Green());
  // No mask has id 7. Pixel (5, 15) lies within mask 1, so it stays black only because of the id.
  unknown.maskId = 7;
  list.commands.push_back(unknown);
  Run();
  EXPECT_EQ(frame.GetPixel(5, 5), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel(15, 5), Color32(0, 0, 0, 255)) << "outside the mask";
  EXPECT_EQ(frame.GetPixel(5, 15), Color32(0, 0, 0, 255)) << "a quad naming an undefined mask draws nothing";
  EXPECT_EQ(frame.GetPixel(5, 12), Color32(0, 0, 0, 255)) << "the mask itself is invisible";
}

TEST_F(RasterizerTest, MaskFollowsTheShapeNotItsBoxAndOverlappingMasksStaySeparate) {
  // A mask texture opaque only in its left half.
  Image half(2, 1, Color32(255, 255, 255, 255));
  // Stretched over 20 pixels, the transparent texel takes x = 10 to 19 out of the mask.
  half.SetPixel(1, 0, Color32(255, 255, 255, 0));
  auto halfTexture = Texture::Create(std::move(half), "half");
  auto white = Texture::White();
  DrawCommand maskA = Quad(*halfTexture, Box(0, 0, 20, 20));
  maskA.kind = DrawKind::Mask;
  maskA.maskId = 1;
  DrawCommand maskB = Quad(*white, Box(5, 0, 15, 20));
  maskB.kind = DrawKind::Mask;
  maskB.maskId = 2;
  DrawCommand a = Quad(*white, Box(0, 0, 20, 10), Color::Red());
  a.maskId = 1;
  DrawCommand b = Quad(*white, Box(0, 10, 20, 20), Color::Blue());
  b.maskId = 2;
  // Both masks come before both quads, so the second must not replace the first: (3, 3) is outside
  // mask 2 and would lose its red. Nor may they merge: (12, 3) is inside mask 2 and would turn
  // red.
  list.commands = {maskA, maskB, a, b};
  Run();
  EXPECT_EQ(frame.GetPixel(3, 3), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel(12, 3), Color32(0, 0, 0, 255)) << "transparent half of mask 1";
  EXPECT_EQ(frame.GetPixel(3, 15), Color32(0, 0, 0, 255)) << "outside mask 2";
  EXPECT_EQ(frame.GetPixel(12, 15), Color32(0, 0, 255, 255));
}

TEST_F(RasterizerTest, ClipDegenerateAndFarOffQuadsAreSafe) {
  auto white = Texture::White();
  DrawCommand clipped = Quad(*white, Box(0, 0, 20, 20));
  clipped.clip = {0, 0, 10, 20};
  // Top equals bottom, so the quad has no area, and dividing by its height would be dividing by
  // zero.
  DrawCommand flat = Quad(*white, Box(0, 0, 20, 0));
  const float huge = std::numeric_limits<float>::max();
  // The width is twice the largest float, which overflows to infinity. The clip confines drawing
  // to pixel (19, 19), away from the sampled ones.
  DrawCommand far = Quad(*white, Box(-huge, -huge, huge, huge));
  far.color = Color::Green();
  far.clip = {19, 19, 1, 1};
  list.commands = {clipped, flat, far};
  Run();
  EXPECT_EQ(frame.GetPixel(9, 5).r, 255);
  EXPECT_EQ(frame.GetPixel(10, 5).r, 0);
}

}  // namespace
}  // namespace engine::render
