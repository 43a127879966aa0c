/*
 * Checks where rectangles end up, first from anchors, pivot and offsets alone, then under row,
 * column and grid layouts and a content fitter. Panels and children are built on the fixture's
 * 1000 x 1000 canvas and laid out by an explicit forced rebuild, so no frame has to pass. The
 * layout tests measure from the parent's top-left corner with y growing downwards, while anchors
 * and world corners have y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

class RectTransforms : public ::testing::Test, public UiFixture {};

TEST_F(RectTransforms, ScreenCanvasSpansTheScreenInPixels) {
  const auto corners = canvas->rectTransform().GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right; the other tests here rely on the same
  // order.
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1000, 1000, 0));
  CanvasScaler* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {500, 250};
  // The screen is 1000 wide and the reference 500, giving 2; the height would have given 4. The
  // canvas then measures 500 x 500 in its own units but still covers 1000 x 1000 pixels.
  scaler->matchWidthOrHeight = 0;  // width decides: factor 2
  // Applies the scaler now instead of waiting for a frame.
  canvas->Refresh();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(canvas->rectTransform().size(), Vector2(500, 500));
  EXPECT_EQ(canvas->rectTransform().GetWorldCorners()[2], Vector3(1000, 1000, 0));
}

TEST_F(RectTransforms, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 worldMin, worldMax;  // in a 400 x 200 parent whose lower-left is at (300, 400)
  };
  // With equal anchors the size delta is the size itself; with stretched anchors it is added to
  // the parent's size. In "stretched with margins" the width is 400 - 20 = 380 and the height 200
  // - 40 = 160, which, centred in the parent, gives (310, 420) to (690, 580).
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 475}, {550, 525}},
      {"centred and moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {460, 455}, {560, 505}},
      {"top-left pivot at top-left anchor", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, {305, 545}, {405, 595}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {310, 420}, {690, 580}},
      {"stretched horizontally at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {300, 410}, {700, 440}},
  };
  RectTransform* parent = AddRect("parent", {400, 200});
  for (const Case& c : cases) {
    RectTransform* rt = AddRect(c.name, {0, 0}, parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    const auto corners = rt->GetWorldCorners();
    EXPECT_EQ(Vector2(corners[0]), c.worldMin) << c.name;
    EXPECT_EQ(Vector2(corners[2]), c.worldMax) << c.name;
  }
}

TEST_F(RectTransforms, OffsetsAndParentResizeKeepAnchoredRelations) {
  RectTransform* parent = AddRect("parent", {400, 200});
  RectTransform* child = AddRect("child", {0, 0}, parent);
  child->SetAnchors({0, 0}, {1, 1});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  // The offsets are distances from the stretched anchors, so the width is 400 - 10 - 30 = 360 and
  // the height 200 - 20 - 40 = 140.
  EXPECT_EQ(child->size(), Vector2(360, 140));
  int resized = 0;
  // Subscribed after the setup, so the count covers only what the parent's changes cause.
  child->onSizeChanged.Subscribe([&](RectTransform&) { ++resized; });
  parent->SetSizeDelta({500, 200});
  // The child follows its parent's 100 extra units of width while its margins stay the same.
  EXPECT_EQ(child->size(), Vector2(460, 140));
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
  parent->SetAnchoredPosition({5, 5});  // a move is not a resize
  EXPECT_EQ(resized, 1);
}

TEST_F(RectTransforms, MovingTheLocalPositionMovesTheAnchoredPosition) {
  RectTransform* rt = AddRect("rt", {100, 100});
  rt->SetAnchoredPosition({10, 10});
  // Position and anchored position describe the same placement, so a local move of (5, -5) turns
  // (10, 10) into (15, 5). Resizing afterwards works around the pivot and leaves it there.
  rt->SetLocalPosition(rt->localPosition() + Vector3(5, -5, 0));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(15, 5));
  rt->SetSizeDelta({50, 50});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(15, 5));
}

// Left and top offsets of a child inside its parent, in pixels from the parent's top-left.
Vector2 TopLeftOffset(const RectTransform& child) {
  const RectTransform& parent = *child.parentRect();
  const Rect p = parent.rect();
  const Vector3 local = child.localPosition();
  const Rect c = child.rect();
  return {local.x + c.XMin() - p.XMin(), p.YMax() - (local.y + c.YMax())};
}

struct LayoutCase {
  const char* name;
  bool vertical;
  // In the order left, right, top, bottom: {10, 0, 5, 0} moves the first child 10 to the right and
  // 5 down.
  RectOffset padding;
  float spacing;
  TextAnchor alignment;
  bool reverse;
  bool expand;
  // In the order the children are created, not the order they appear in, so a reversed row lists
  // its largest offset first.
  std::vector<Vector2> topLeft;  // per child, from the parent's top-left
  Vector2 childSize;
};

class LinearLayouts : public ::testing::TestWithParam<LayoutCase>, public UiFixture {};

TEST_P(LinearLayouts, PlaceThreePreferredSizeChildren) {
  const LayoutCase& c = GetParam();
  RectTransform* panel = AddRect("panel", {300, 200});
  // The two groups are different types, so one branch is cast to their common base to give the
  // conditional a single type.
  LinearLayoutGroup* group = c.vertical ? static_cast<LinearLayoutGroup*>(panel->gameObject().AddComponent<VerticalLayoutGroup>())
                                        : panel->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->padding = c.padding;
  group->spacing = c.spacing;
  group->childAlignment = c.alignment;
  group->reverseArrangement = c.reverse;
  group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
  std::vector<RectTransform*> children;
  for (int i = 0; i < 3; ++i) {
    // The starting size of 10 x 10 differs from every expected size, so a child the layout failed
    // to resize would be noticed.
    RectTransform* child = AddRect("child" + std::to_string(i), {10, 10}, panel);
    auto* element = child->gameObject().AddComponent<LayoutElement>();
    element->preferredWidthValue = 50;
    element->preferredHeightValue = 40;
    children.push_back(child);
  }
  ForceRebuildLayoutImmediate(*panel);
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(TopLeftOffset(*children[i]), c.topLeft[i]) << c.name << " child " << i;
    EXPECT_EQ(children[i]->size(), c.childSize) << c.name << " child " << i;
  }
}

// The panel is 300 x 200 and each child prefers 50 x 40. A centred row is 150 wide and starts at
// (300 - 150) / 2 = 75, with its top at (200 - 40) / 2 = 80. The expanded row gives each child a
// third of the width and the full height, 100 x 200. In the spaced column, the second child starts
// at 7 + 40 + 10 = 57.
INSTANTIATE_TEST_SUITE_P(
    Table, LinearLayouts,
    ::testing::Values(
        LayoutCase{"row with padding", false, {10, 0, 5, 0}, 0, TextAnchor::UpperLeft, false, false,
                   {{10, 5}, {60, 5}, {110, 5}}, {50, 40}},
        LayoutCase{"row with spacing", false, {}, 20, TextAnchor::UpperLeft, false, false,
                   {{0, 0}, {70, 0}, {140, 0}}, {50, 40}},
        LayoutCase{"row centred", false, {}, 0, TextAnchor::MiddleCenter, false, false,
                   {{75, 80}, {125, 80}, {175, 80}}, {50, 40}},
        LayoutCase{"row lower right", false, {}, 0, TextAnchor::LowerRight, false, false,
                   {{150, 160}, {200, 160}, {250, 160}}, {50, 40}},
        LayoutCase{"row reversed", false, {}, 0, TextAnchor::UpperLeft, true, false,
                   {{100, 0}, {50, 0}, {0, 0}}, {50, 40}},
        LayoutCase{"row expanded", false, {}, 0, TextAnchor::UpperLeft, false, true,
                   {{0, 0}, {100, 0}, {200, 0}}, {100, 200}},
        LayoutCase{"column with spacing and padding", true, {0, 0, 7, 0}, 10, TextAnchor::UpperLeft, false, false,
                   {{0, 7}, {0, 57}, {0, 107}}, {50, 40}},
        LayoutCase{"column centred", true, {}, 0, TextAnchor::MiddleCenter, false, false,
                   {{125, 40}, {125, 80}, {125, 120}}, {50, 40}},
        LayoutCase{"column reversed", true, {}, 0, TextAnchor::UpperLeft, true, false,
                   {{0, 80}, {0, 40}, {0, 0}}, {50, 40}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the spaces are replaced.
      // Names must also stay unique within the table.
      std::string name = info.param.name;
      for (char& ch : name) if (ch == ' ') ch = '_';
      return name;
    });

class GridLayouts : public ::testing::Test, public UiFixture {};

TEST_F(GridLayouts, FillRowsThatFitAndHonourConstraints) {
  RectTransform* panel = AddRect("grid", {300, 300});
  auto* grid = panel->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {50, 50};
  grid->spacing = {10, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(AddRect("cell" + std::to_string(i), {1, 1}, panel));
  ForceRebuildLayoutImmediate(*panel);
  // Five 50-wide cells with 10 between fit in 300.
  EXPECT_EQ(TopLeftOffset(*cells[4]), Vector2(240, 0));
  EXPECT_EQ(TopLeftOffset(*cells[5]), Vector2(0, 60));
  EXPECT_EQ(cells[6]->size(), Vector2(50, 50));
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  // Filling starts at the right, so cell 0 takes the second column at x = 60 and cell 1 the first.
  // The block of two columns itself stays at the panel's left edge.
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  ForceRebuildLayoutImmediate(*panel);
  EXPECT_EQ(TopLeftOffset(*cells[0]), Vector2(60, 0));
  EXPECT_EQ(TopLeftOffset(*cells[1]), Vector2(0, 0));
  // Seven cells in two columns make four rows. The last cell stands alone in the fourth, at 3 * 60
  // = 180, on the starting side.
  EXPECT_EQ(TopLeftOffset(*cells[6]), Vector2(60, 180));
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 4 * 50 + 3 * 10);
}

TEST_F(GridLayouts, ContentSizeFitterGrowsAListToItsChildren) {
  RectTransform* list = AddRect("list", {200, 10});
  // With the pivot on the top edge, the list keeps its top in place and grows downwards.
  list->SetPivot({0.5f, 1.0f});
  auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = 5;
  column->padding = {0, 0, 10, 10};
  column->childForceExpandHeight = false;
  auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
  // Only the height is fitted, so the width stays at 200.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) {
    RectTransform* item = AddRect("item", {0, 0}, list);
    item->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = 30;
  }
  // An item switched off takes no place.
  AddRect("hidden", {0, 0}, list)->gameObject().SetActive(false);
  ForceRebuildLayoutImmediate(*list);
  // Top padding, four items of 30, three gaps of 5 and bottom padding make 155. A hidden item that
  // still counted would add at least another gap.
  EXPECT_FLOAT_EQ(list->size().y, 10 + 4 * 30 + 3 * 5 + 10);
  EXPECT_FLOAT_EQ(list->size().x, 200);
}

}  // namespace
}  // namespace engine::ui
