// The GUI draw's source part, clip, shear and pie fill, read back from the headless frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/immediate_gui.h"
#include "tests/platform/render/render_fixture.h"

namespace engine::render::testing {
namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Draws whatever the test queued, every frame.
class Drawer : public Component, public IGuiDrawer {
 public:
  std::vector<GuiDraw> draws;
  void OnGUI() override {
    for (const GuiDraw& draw : draws) Gui::Draw(draw);
  }
};

class GuiDrawTest : public RenderFixture {
 protected:
  Drawer* drawer = nullptr;
  // Four texels in a row: red, green, blue, white.
  std::shared_ptr<const Texture> strip = [] {
    Image image(4, 1);
    const Color32 colors[4] = {kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x) image.SetPixel(x, 0, colors[x]);
    return Texture::Create(std::move(image), "strip");
  }();

  void SetUp() override {
    RenderFixture::SetUp();
    drawer = GameObject::Create("drawer")->AddComponent<Drawer>();
  }
  GuiDraw Strip(Rect rect) const {
    GuiDraw draw;
    draw.rect = rect;
    draw.texture = strip;
    draw.color = Color::White();
    return draw;
  }
};

TEST_F(GuiDrawTest, SourcePartAndClipCutTheQuadAtPixelCentres) {
  struct Case {
    const char* name;
    std::optional<PixelRect> source;
    std::optional<Rect> clip;
    std::vector<std::pair<int, Color32>> row;  // pixels of row 5 and what they show
  };
  const std::vector<Case> cases = {
      {"whole texture", std::nullopt, std::nullopt, {{0, kRed}, {9, kGreen}, {10, kBlue}, {19, kWhite}, {20, kBackground}}},
      {"green and blue only", PixelRect{1, 0, 2, 1}, std::nullopt, {{0, kGreen}, {9, kGreen}, {10, kBlue}, {19, kBlue}}},
      {"clipped to 5..15", std::nullopt, Rect(5, 0, 10, 10), {{4, kBackground}, {5, kGreen}, {14, kBlue}, {15, kBackground}}},
      // A pixel shows when its centre is inside: 10.6 drops pixel 10, 15.4 keeps pixel 14.
      {"fractional clip edges", std::nullopt, Rect(10.6f, 0, 4.8f, 10), {{10, kBackground}, {11, kBlue}, {14, kBlue}, {15, kBackground}}},
      {"clip beside the quad", std::nullopt, Rect(30, 0, 10, 10), {{0, kBackground}, {10, kBackground}, {35, kBackground}}},
      {"clip with no pixel centre", std::nullopt, Rect(3.6f, 0, 0.8f, 10), {{3, kBackground}, {4, kBackground}}},
      {"source outside the texture", PixelRect{8, 0, 2, 1}, std::nullopt, {{0, kBackground}, {10, kBackground}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiDraw draw = Strip(Rect(0, 0, 20, 10));
    draw.source = c.source;
    draw.clip = c.clip;
    drawer->draws = {draw};
    driver.Step();
    for (auto [x, expected] : c.row) EXPECT_EQ(Pixel(x, 5), expected) << "x " << x;
  }
}

TEST_F(GuiDrawTest, ShearLeansTheTopEdgeRight) {
  GuiDraw draw;
  draw.rect = Rect(10, 10, 10, 20);
  draw.texture = Texture::White();
  draw.color = Color::White();
  draw.shear = 10.0f;
  drawer->draws = {draw};
  driver.Step();
  // Top row starts 10 pixels right, the bottom row where the rect does, the middle half-way.
  EXPECT_EQ(Pixel(19, 10), kBackground);
  EXPECT_EQ(Pixel(20, 10), kWhite);
  EXPECT_EQ(Pixel(29, 10), kWhite);
  EXPECT_EQ(Pixel(10, 29), kWhite);
  EXPECT_EQ(Pixel(9, 29), kBackground);
  EXPECT_EQ(Pixel(14, 20), kBackground);
  EXPECT_EQ(Pixel(15, 20), kWhite);
  EXPECT_EQ(Pixel(25, 20), kBackground);
}

// Quadrant centres of a 40 x 40 rect at (0, 0), screen y down.
enum Quadrant { kTopLeft, kTopRight, kBottomRight, kBottomLeft };
constexpr int kQuadrantX[4] = {10, 30, 30, 10}, kQuadrantY[4] = {10, 10, 30, 30};

TEST_F(GuiDrawTest, RadialFillShowsItsPie) {
  struct Case {
    float amount;
    float start;  // turns from the right towards the bottom
    bool clockwise;
    std::array<bool, 4> shown;  // top-left, top-right, bottom-right, bottom-left
  };
  const std::vector<Case> cases = {
      {0.25f, 0.0f, true, {false, false, true, false}},    // from the right, down
      {0.5f, 0.0f, true, {false, false, true, true}},
      {0.75f, 0.0f, true, {true, false, true, true}},
      {0.25f, 0.0f, false, {false, true, false, false}},   // from the right, up
      {0.5f, 0.75f, true, {false, true, true, false}},     // from the top, clockwise
      {0.75f, 0.5f, false, {false, true, true, true}},     // from the left, counter-clockwise
      {0.0f, 0.0f, true, {false, false, false, false}},
      {1.0f, 0.3f, true, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " from " << c.start << (c.clockwise ? " cw" : " ccw"));
    GuiDraw draw;
    draw.rect = Rect(0, 0, 40, 40);
    draw.texture = Texture::White();
    draw.color = Color::White();
    draw.fill = {c.amount, c.start, c.clockwise};
    drawer->draws = {draw};
    driver.Step();
    for (int q = 0; q < 4; ++q)
      EXPECT_EQ(Pixel(kQuadrantX[q], kQuadrantY[q]), c.shown[q] ? kWhite : kBackground) << "quadrant " << q;
  }
}

TEST_F(GuiDrawTest, RadialFillEdgeFollowsTheAngleAcrossAWideRect) {
  // A third of a turn from the right, clockwise: the edge is the ray at 120 degrees through
  // the 0..1 square, so on a 80 x 40 rect it runs from the centre to (16.9, 40).
  GuiDraw draw;
  draw.rect = Rect(0, 0, 80, 40);
  draw.texture = Texture::White();
  draw.color = Color::White();
  draw.fill = {1.0f / 3.0f, 0.0f, true};
  drawer->draws = {draw};
  driver.Step();
  EXPECT_EQ(Pixel(70, 21), kWhite) << "just below the start ray";
  EXPECT_EQ(Pixel(70, 18), kBackground) << "just above it";
  EXPECT_EQ(Pixel(20, 39), kWhite) << "before the end ray";
  EXPECT_EQ(Pixel(14, 39), kBackground) << "past the end ray";
}

// The frame's layers: the world, then canvases by sorting order, then immediate-mode draws by
// depth, whatever the number of draws or the orders and depths involved.
TEST_F(GuiDrawTest, ImmediateDrawsLieOverTheCanvasLayerAndCanvasesSortByOrder) {
  class CanvasDrawer : public Component, public IGuiDrawer {
   public:
    std::vector<std::pair<int, GuiDraw>> draws;
    void OnGUI() override {
      for (const auto& [order, draw] : draws) Gui::DrawOnCanvasLayer(order, draw);
    }
  };
  auto* canvases = GameObject::Create("canvases")->AddComponent<CanvasDrawer>();
  auto plain = [](Rect rect, Color32 color, int depth = 0) {
    GuiDraw draw;
    draw.rect = rect;
    draw.color = Color(color);
    draw.depth = depth;
    return draw;
  };
  // A busy canvas of high order in red, a lower one in green drawn after it.
  for (int i = 0; i < 1500; ++i) canvases->draws.push_back({1000, plain(Rect(0, 0, 50, 50), kRed)});
  canvases->draws.push_back({-5000, plain(Rect(0, 0, 100, 50), kGreen)});
  // A fade at a high depth still covers every canvas; a lower depth lies over it.
  drawer->draws = {plain(Rect(0, 0, 20, 100), kBlue, 1000000), plain(Rect(0, 0, 10, 100), kWhite, 2000000)};
  driver.Step();
  EXPECT_EQ(Pixel(5, 5), kBlue) << "the lower depth lies on top";
  EXPECT_EQ(Pixel(15, 5), kBlue) << "immediate draws cover the canvases";
  EXPECT_EQ(Pixel(30, 5), kRed) << "the higher sorting order lies on top";
  EXPECT_EQ(Pixel(70, 5), kGreen);
  EXPECT_EQ(Pixel(150, 5), kBackground);
}

// A screen no camera clears starts every frame black, so nothing of earlier frames stays.
TEST_F(GuiDrawTest, FramesWithoutAClearingCameraStartBlack) {
  camera->SetEnabled(false);
  drawer->draws = {Strip(Rect(0, 0, 40, 10))};
  driver.Step();
  EXPECT_EQ(Pixel(5, 5), kRed);
  drawer->draws.clear();
  driver.Step();
  EXPECT_EQ(Pixel(5, 5), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine::render::testing
