// The canvas rebuilds its layout only when something changed: a settled screen costs no layout
// work a frame, and every kind of change is picked up by the next frame with the same result a
// full rebuild gives.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Counts the layout passes that reach its object.
class PassCounter : public Component, public ILayoutController {
 public:
  int passes = 0;
  // Only the horizontal half counts, so a pass that runs both halves adds one, not two.
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
};

// A column in a panel: two fixed rows, a wrapped label and a sized row.
class LayoutRebuild : public ::testing::Test, public UiFixture {
 protected:
  LayoutRebuild() {
    // The counter sits on the canvas object itself, so it sees passes that start at the root of
    // the canvas.
    counter = canvasObject->AddComponent<PassCounter>();
    column = AddRect("column", {300, 400});
    group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    // Rows keep their preferred heights instead of sharing the spare space, so a change in height,
    // order or alignment shows up in their positions.
    group->childForceExpandHeight = false;
    for (int i = 0; i < 2; ++i) rows.push_back(AddRow("row" + std::to_string(i), 40));
    RectTransform* label = AddRect("label", {10, 10}, column);
    text = label->gameObject().AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("short");
    // The label sits between the fixed rows: rows[0] and rows[1] are the 40-high rows, rows[2] is
    // the label and rows[3] is the 30-high row. The change table relies on these indices.
    rows.push_back(label);
    rows.push_back(AddRow("row2", 30));
    // Lets the first layout finish, so every test starts from a settled screen.
    driver.StepFrames(3);
  }

  // The 10 x 10 size is only a start; the layout element's preferred height is what the column
  // uses. The row is not added to rows, which is left to the caller.
  RectTransform* AddRow(const std::string& name, float height) {
    RectTransform* row = AddRect(name, {10, 10}, column);
    row->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = height;
    return row;
  }

  // World corners of the column and everything in it.
  std::vector<std::array<Vector3, 4>> Geometry() const {
    // The column comes first and its children follow in sibling order, so adding, removing or
    // reordering a child changes the result as much as moving one does.
    std::vector<std::array<Vector3, 4>> out{column->GetWorldCorners()};
    for (size_t i = 0; i < column->childCount(); ++i) {
      out.push_back(static_cast<RectTransform*>(column->GetChild(i))->GetWorldCorners());
    }
    return out;
  }

  PassCounter* counter = nullptr;
  RectTransform* column = nullptr;
  VerticalLayoutGroup* group = nullptr;
  Text* text = nullptr;
  std::vector<RectTransform*> rows;
};

// Compares exactly, without a tolerance: a repeated layout of unchanged input must give the very
// same numbers. Lists of different lengths differ, which covers added and removed rows.
bool Same(const std::vector<std::array<Vector3, 4>>& a, const std::vector<std::array<Vector3, 4>>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t k = 0; k < 4; ++k) {
      if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y || a[i][k].z != b[i][k].z) return false;
    }
  }
  return true;
}

TEST_F(LayoutRebuild, ASettledScreenDoesNoLayoutWork) {
  const int passes = counter->passes;
  // Makes sure the counter is reached at all; otherwise an unchanged count would prove nothing.
  ASSERT_GT(passes, 0);
  const auto before = Geometry();
  driver.StepFrames(10);
  EXPECT_EQ(counter->passes, passes);
  EXPECT_TRUE(Same(Geometry(), before));
}

TEST_F(LayoutRebuild, EveryKindOfChangeIsPickedUpByTheNextFrame) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes build on one another and run in this order on the same column. A row is switched
  // off before it is switched on, and the text changes come before "row removed" destroys the
  // label. After that entry, neither text nor rows[2] may be used.
  const std::vector<Change> changes = {
      {"column size", [&] { column->SetSizeDelta({200, 500}); }},
      {"column anchors", [&] { column->SetAnchors({0, 0}, {0.5f, 1}); }},
      {"screen size", [&] { UiScreen::SetSize({800, 600}); }},
      {"longer text that wraps", [&] { text->SetText(std::string(120, 'x') + " " + std::string(120, 'y')); }},
      {"font size", [&] { text->fontSize = 30; }},
      {"row preferred height", [&] { rows[0]->GetComponent<LayoutElement>()->preferredHeightValue = 70; }},
      {"row ignores layout", [&] { rows[1]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
      {"row added", [&] { AddRow("added", 25)->transform().SetSiblingIndex(0); }},
      {"row moved first", [&] { rows[3]->SetSiblingIndex(0); }},
      {"row switched off", [&] { rows[0]->gameObject().SetActive(false); }},
      {"row switched on", [&] { rows[0]->gameObject().SetActive(true); }},
      {"row's layout element disabled", [&] { rows[3]->GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"row removed", [&] { Object::DestroyImmediate(&rows[2]->gameObject()); }},
      {"row taken out to the canvas", [&] { rows[1]->SetParent(&canvas->rectTransform()); }},
      {"padding", [&] { group->padding.top = 35; }},
      {"spacing", [&] { group->spacing = 12; }},
      {"alignment", [&] { group->childAlignment = TextAnchor::LowerRight; }},
      {"children expand", [&] { group->childForceExpandHeight = true; }},
      {"content fitter", [&] {
         column->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
       }},
  };
  for (const Change& change : changes) {
    const auto before = Geometry();
    const int passes = counter->passes;
    change.apply();
    driver.StepFrames(2);
    // Both checks are needed: the count shows that a rebuild ran, and the geometry shows that the
    // change had a visible effect. An entry that moves nothing fails here, so a new one must alter
    // at least one corner.
    EXPECT_GT(counter->passes, passes) << change.name;
    const auto after = Geometry();
    EXPECT_FALSE(Same(after, before)) << change.name << " moved nothing";
    // Nothing left for a full rebuild to do.
    ForceRebuildLayoutImmediate(canvas->rectTransform());
    EXPECT_TRUE(Same(Geometry(), after)) << change.name;
    // And it settles again.
    driver.StepFrames(2);
    // Read only after the forced rebuild and two more frames, so that their passes are not
    // mistaken for work on a settled screen.
    const int settled = counter->passes;
    driver.StepFrames(3);
    EXPECT_EQ(counter->passes, settled) << change.name;
  }
}

TEST_F(LayoutRebuild, OnlyTheCanvasThatChangedIsRebuilt) {
  GameObject* otherObject = GameObject::Create<RectTransform>("other canvas");
  otherObject->AddComponent<Canvas>();
  // Each canvas has its own counter, so a rebuild can be traced to the canvas that ran it.
  auto* otherCounter = otherObject->AddComponent<PassCounter>();
  // The new canvas needs its own first layout; both counts are read once that is over.
  driver.StepFrames(3);
  const int passes = counter->passes, otherPasses = otherCounter->passes;
  group->spacing = 8;
  driver.StepFrames(2);
  EXPECT_GT(counter->passes, passes);
  EXPECT_EQ(otherCounter->passes, otherPasses);
}

}  // namespace
}  // namespace engine::ui
