// What canvases draw, read back from the headless frame: rect mask edges, filled, sliced and
// italic graphics.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_world.h"
#include "platform/render/rendering.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace engine::ui {
namespace {

constexpr Color32 kBack{20, 20, 20, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A 200 x 200 headless screen under one canvas at scale 1, cleared by a full-screen image, so a
// rect of size s at anchored position p covers screen x 100 + p.x +- s.x / 2 (y up likewise).
class CanvasDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto headless = std::make_unique<render::HeadlessBackend>(200, 200);
    backend = headless.get();
    render::Rendering::Install(driver.world(), std::move(headless), {});
    GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    AddImage("Background", {200, 200})->color = Color(kBack);
  }

  RectTransform* AddRect(const std::string& name, Vector2 size, Vector2 position = {}, RectTransform* parent = nullptr) {
    GameObject* g = GameObject::Create<RectTransform>(name, parent ? parent : &canvas->rectTransform());
    auto& rt = static_cast<RectTransform&>(g->transform());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return &rt;
  }
  Image* AddImage(const std::string& name, Vector2 size, Vector2 position = {}, RectTransform* parent = nullptr) {
    return AddRect(name, size, position, parent)->gameObject().AddComponent<Image>();
  }
  // Replaces the sprites with these.
  void UseSprites(std::vector<render::SpriteSource> sources) {
    render::SpriteAtlas atlas;
    for (render::SpriteSource& source : sources) atlas.Add(std::move(source));
    render::RenderWorld::Of(driver.world()).sprites.SetAtlas(std::move(atlas));
  }
  void Draw() { driver.StepFrames(2); }
  Color32 Pixel(int x, int yDown) const { return backend->frame().GetPixel(x, yDown); }

  TestDriver driver;
  render::HeadlessBackend* backend = nullptr;
  Canvas* canvas = nullptr;
};

render::Image Solid(int width, int height, Color32 color) { return render::Image(width, height, color); }

TEST_F(CanvasDrawing, RectMaskCutsQuadsAtItsEdge) {
  // Viewport: screen 50..150 both ways, so its top edge is row 50 and its right edge column 150.
  UseSprites({{"solid", Solid(8, 8, kRed)}});
  RectTransform* viewport = AddRect("Viewport", {100, 100});
  viewport->gameObject().AddComponent<RectMask2D>();
  struct Case {
    const char* name;
    bool sprite;
    Vector2 position;  // of a 60 x 40 image inside the viewport
    std::array<int, 2> inside, outside;  // pixels on either side of the edge
  };
  const std::vector<Case> cases = {
      {"plain, over the top edge", false, {0, 45}, {100, 50}, {100, 49}},
      {"sprite, over the top edge", true, {0, 45}, {100, 50}, {100, 49}},
      {"sprite, centre below the viewport", true, {0, -62}, {100, 149}, {100, 150}},
      {"sprite, over the right edge", true, {55, 0}, {149, 100}, {150, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = AddImage("Item", {60, 40}, c.position, viewport);
    image->color = c.sprite ? Color::White() : Color(kRed);
    if (c.sprite) image->sprite = "solid";
    Draw();
    EXPECT_EQ(Pixel(c.inside[0], c.inside[1]), kRed);
    EXPECT_EQ(Pixel(c.outside[0], c.outside[1]), kBack);
    Object::DestroyImmediate(&image->gameObject());
  }
}

TEST_F(CanvasDrawing, StraightFillsShowTheFilledPartOfThePicture) {
  // Left half red, right half blue; the image covers screen 50..150 both ways.
  render::Image picture(2, 2, kRed);
  picture.SetPixel(1, 0, kBlue);
  picture.SetPixel(1, 1, kBlue);
  UseSprites({{"halves", std::move(picture)}});
  Image* image = AddImage("Fill", {100, 100});
  image->sprite = "halves";
  image->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    std::vector<std::pair<std::array<int, 2>, Color32>> pixels;
  };
  using M = Image::FillMethod;
  const std::vector<Case> cases = {
      // The picture is cut, not squeezed: half from the left is all red.
      {M::Horizontal, 0, 0.5f, {{{51, 100}, kRed}, {{99, 100}, kRed}, {{100, 100}, kBack}}},
      {M::Horizontal, 1, 0.5f, {{{99, 100}, kBack}, {{100, 100}, kBlue}, {{148, 100}, kBlue}}},
      {M::Horizontal, 0, 0.25f, {{{74, 100}, kRed}, {{75, 100}, kBack}}},
      // From the bottom: rows 100..149 show, both colours.
      {M::Vertical, 0, 0.5f, {{{60, 99}, kBack}, {{60, 100}, kRed}, {{140, 149}, kBlue}}},
      {M::Vertical, 1, 0.5f, {{{60, 50}, kRed}, {{140, 99}, kBlue}, {{140, 100}, kBack}}},
      {M::Horizontal, 0, 0.0f, {{{51, 100}, kBack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " at " << c.amount);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    Draw();
    for (auto [at, expected] : c.pixels) EXPECT_EQ(Pixel(at[0], at[1]), expected) << at[0] << "," << at[1];
  }
}

TEST_F(CanvasDrawing, RadialFillDrawsThePieThePointerCanHit) {
  Image* image = AddImage("Pie", {100, 100});
  image->color = Color(kRed);
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  // Quadrant centres as screen pixels (y down) and as points of the image's own rect (y up).
  enum { kBottomLeft, kTopLeft, kTopRight, kBottomRight };
  const std::array<std::array<int, 2>, 4> pixels = {{{75, 125}, {75, 75}, {125, 75}, {125, 125}}};
  const std::array<Vector2, 4> local = {Vector2{-25, -25}, Vector2{-25, 25}, Vector2{25, 25}, Vector2{25, -25}};
  struct Case {
    float amount;
    int origin;  // 0 bottom, 1 right, 2 top, 3 left
    bool clockwise;
    std::array<bool, 4> shown;  // bottom-left, top-left, top-right, bottom-right
  };
  const std::vector<Case> cases = {
      {0.25f, 0, true, {true, false, false, false}},
      {0.5f, 0, true, {true, true, false, false}},
      {0.75f, 0, true, {true, true, true, false}},
      {0.25f, 2, false, {false, true, false, false}},
      {0.5f, 1, true, {true, false, false, true}},
      {0.75f, 3, false, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " from " << c.origin << (c.clockwise ? " cw" : " ccw"));
    image->SetFillAmount(c.amount);
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    Draw();
    for (int q = kBottomLeft; q <= kBottomRight; ++q) {
      EXPECT_EQ(Pixel(pixels[q][0], pixels[q][1]), c.shown[q] ? kRed : kBack) << "quadrant " << q;
      EXPECT_EQ(image->IsRaycastLocationValid(local[q]), c.shown[q]) << "hit in quadrant " << q;
    }
  }
}

TEST_F(CanvasDrawing, SlicedImagesKeepTheirCorners) {
  // 12 x 12: 4-texel red corners, green edges, a blue centre.
  render::Image nine(12, 12, kGreen);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
      if (edgeX && edgeY) nine.SetPixel(x, y, kRed);
      if (!edgeX && !edgeY) nine.SetPixel(x, y, kBlue);
    }
  render::SpriteSource framed{"framed", nine};
  framed.border = {4, 4, 4, 4};
  UseSprites({framed, {"unframed", nine}});
  // Screen x 50..150, y 70..130.
  Image* image = AddImage("Panel", {100, 60});
  struct Case {
    const char* sprite;
    Image::Type type;
    std::vector<std::pair<std::array<int, 2>, Color32>> pixels;
  };
  const std::vector<Case> cases = {
      {"framed", Image::Type::Sliced,
       {{{50, 70}, kRed}, {{53, 73}, kRed}, {{54, 70}, kGreen}, {{50, 74}, kGreen}, {{100, 71}, kGreen},
        {{100, 100}, kBlue}, {{146, 126}, kRed}, {{145, 126}, kGreen}, {{149, 129}, kRed}}},
      // Stretched: the corner covers a third of each side.
      {"framed", Image::Type::Simple, {{{54, 70}, kRed}, {{80, 85}, kRed}, {{100, 100}, kBlue}}},
      {"unframed", Image::Type::Sliced, {{{54, 70}, kRed}, {{80, 85}, kRed}, {{100, 100}, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sprite << " " << static_cast<int>(c.type));
    image->sprite = c.sprite;
    image->type = c.type;
    Draw();
    for (auto [at, expected] : c.pixels) EXPECT_EQ(Pixel(at[0], at[1]), expected) << at[0] << "," << at[1];
  }
}

TEST_F(CanvasDrawing, SlicedCornersShrinkInARectTooSmallForThem) {
  render::Image nine(12, 12, kRed);
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 12; ++x) nine.SetPixel(x, y, kBlue);  // the middle band
  render::SpriteSource framed{"framed", nine};
  framed.border = {4, 4, 4, 4};
  UseSprites({framed});
  // 100 x 4 on screen rows 98..101: the 4 + 4 rows of border share them, two each.
  Image* image = AddImage("Bar", {100, 4});
  image->sprite = "framed";
  image->type = Image::Type::Sliced;
  Draw();
  for (int row = 98; row < 102; ++row) EXPECT_EQ(Pixel(100, row), kRed) << row;
  EXPECT_EQ(Pixel(100, 97), kBack);
  EXPECT_EQ(Pixel(100, 102), kBack);
}

// Slope of the ink of a vertical stroke: columns it moves right per row upwards.
float InkSlope(const render::Image& frame, int left, int top, int right, int bottom, Color32 background) {
  std::vector<std::pair<float, float>> rows;  // (row, mean ink column)
  for (int y = top; y < bottom; ++y) {
    float sum = 0.0f;
    int count = 0;
    for (int x = left; x < right; ++x)
      if (frame.GetPixel(x, y).r > background.r + 100) sum += static_cast<float>(x), ++count;
    if (count > 0) rows.push_back({static_cast<float>(y), sum / count});
  }
  if (rows.size() < 10) return 1e9f;
  // Compare the top and bottom quarters of the stroke.
  const size_t quarter = rows.size() / 4;
  float topX = 0, topY = 0, bottomX = 0, bottomY = 0;
  for (size_t i = 0; i < quarter; ++i) {
    topY += rows[i].first, topX += rows[i].second;
    bottomY += rows[rows.size() - 1 - i].first, bottomX += rows[rows.size() - 1 - i].second;
  }
  return (topX - bottomX) / (bottomY - topY);
}

TEST_F(CanvasDrawing, ItalicTextLeans) {
  Text* text = AddRect("Label", {160, 160})->gameObject().AddComponent<Text>();
  text->fontSize = 100;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  struct Case {
    const char* markup;
    float slope;
  };
  for (const Case& c : std::vector<Case>{{"l", 0.0f}, {"<i>l</i>", 0.2f}, {"<b><i>l</i></b>", 0.2f}}) {
    SCOPED_TRACE(c.markup);
    text->SetText(c.markup);
    Draw();
    EXPECT_NEAR(InkSlope(backend->frame(), 20, 20, 180, 180, kBack), c.slope, 0.05f);
  }
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// Installing rendering again replaces the font; text is measured with the new one (the old
// font is freed, so a measurer holding it would read freed memory).
TEST_F(CanvasDrawing, TextIsMeasuredWithTheFontOfTheLatestInstall) {
  Text* narrow = AddRect("Narrow", {400, 100})->gameObject().AddComponent<Text>();
  Text* wide = AddRect("Wide", {400, 100})->gameObject().AddComponent<Text>();
  narrow->SetText("iiii");
  wide->SetText("mmmm");
  Draw();
  EXPECT_LT(narrow->preferredWidth(), wide->preferredWidth() * 0.6f);

  render::RenderSettings mono;
  mono.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  render::Rendering::Install(driver.world(), std::make_unique<render::HeadlessBackend>(200, 200), mono);
  backend = nullptr;
  driver.StepFrames(2);
  EXPECT_FLOAT_EQ(narrow->preferredWidth(), wide->preferredWidth());
}

// A full-screen fade (an immediate-mode draw) covers any canvas: of any sorting order, with
// more draws than any depth budget would allow.
TEST_F(CanvasDrawing, AFadeCoversABusyCanvasOfAnyOrder) {
  class Fade : public Component, public render::IGuiDrawer {
   public:
    void OnGUI() override { render::Gui::DrawTexture(Rect(0, 0, 200, 200), nullptr, Color(0, 0, 1, 1), -1000); }
  };
  for (int i = 0; i < 1200; ++i) AddImage("Busy", {100, 100})->color = Color(kRed);
  GameObject::Create("Fade")->AddComponent<Fade>();
  for (int order : {0, 1, 1000, 3000, -3000}) {
    SCOPED_TRACE(order);
    canvas->SetSortingOrder(order);
    Draw();
    EXPECT_EQ(Pixel(100, 100), kBlue);
    EXPECT_EQ(Pixel(5, 5), kBlue);
  }
}

// Small text is drawn from glyphs rasterised at its own size, texel for pixel, not from
// shrunk large glyphs.
TEST_F(CanvasDrawing, SmallTextIsDrawnFromGlyphsOfItsOwnSize) {
  Text* text = AddRect("Label", {160, 40})->gameObject().AddComponent<Text>();
  text->fontSize = 14;
  text->color = Color::White();
  text->SetText("H");
  Draw();
  std::shared_ptr<render::Font> font = render::RenderWorld::Of(driver.world()).FontAt(14);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pixelSize(), 14);
  const render::Glyph& glyph = font->GetGlyph(U'H');
  ASSERT_TRUE(glyph.sprite);
  int texels = 0, fullTexels = 0;
  const render::PixelRect& r = glyph.sprite->rect;
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) {
      const std::uint8_t a = glyph.sprite->texture->image().GetPixel(x, y).a;
      texels += a > 0;
      fullTexels += a == 255;
    }
  int inked = 0, full = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      inked += Pixel(x, y) != kBack;
      full += Pixel(x, y) == Color32(255, 255, 255, 255);
    }
  EXPECT_EQ(inked, texels);
  EXPECT_EQ(full, fullTexels);
}

TEST_F(CanvasDrawing, FontSizesAreCachedUpToTheCap) {
  render::RenderWorld& render = render::RenderWorld::Of(driver.world());
  std::shared_ptr<render::Font> first = render.FontAt(10);
  EXPECT_EQ(render.FontAt(10), first);
  for (int size = 11; size < 11 + static_cast<int>(render::RenderWorld::kMaxFontSizes); ++size) render.FontAt(size);
  EXPECT_NE(render.FontAt(10), first) << "the least recently used size was closed";
  EXPECT_EQ(render.FontAt(100000)->pixelSize(), render::Font::kMaxPixelSize);
}

// The input field's label shows a caret, a bar of the line's height, while the field is edited.
TEST_F(CanvasDrawing, InputFieldsShowTheirCaretWhileEditing) {
  RectTransform* rect = AddRect("Field", {160, 40});
  Text* label = AddRect("Label", {160, 40}, {}, rect)->gameObject().AddComponent<Text>();
  label->fontSize = 20;
  label->color = Color::White();
  auto* field = rect->gameObject().AddComponent<InputField>();
  field->textComponent = label;
  field->SetText("oo");
  // Columns (screen x) of the field's box where at least the line height is white.
  auto caretColumns = [&] {
    std::vector<int> columns;
    for (int x = 20; x < 180; ++x) {
      int white = 0;
      for (int y = 80; y < 120; ++y) white += Pixel(x, y) == Color32(255, 255, 255, 255);
      if (white >= 22) columns.push_back(x);
    }
    return columns;
  };
  Draw();
  EXPECT_TRUE(caretColumns().empty()) << "no caret before editing";
  field->ActivateInputField();
  Draw();
  const std::vector<int> atEnd = caretColumns();
  ASSERT_EQ(atEnd.size(), 1u);
  EXPECT_GT(atEnd[0], 30);
  field->OnEditKey(EditKey::Home);
  Draw();
  EXPECT_EQ(caretColumns(), std::vector<int>{20});
  field->DeactivateInputField();
  Draw();
  EXPECT_TRUE(caretColumns().empty());
}

}  // namespace
}  // namespace engine::ui
