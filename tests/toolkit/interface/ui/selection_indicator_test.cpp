/*
 * Checks where a selection indicator is placed and how it follows the event system's selection
 * through a list. The first two tests call PlaceObject directly to pin down the alignment and
 * offset arithmetic. The last one changes the selection, steps a frame and reads the marked entry,
 * the marker's position and the follower's reset count. Targets and marker share a parent in each
 * test, so their local positions can be compared directly.
 */
#include "toolkit/interface/ui/selection_indicator.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/ui/button.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace orvan {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using testing::UiWorld;

// Stands in for the object that trails the marker. A reset means a jump to the marker's place, so
// an unchanged count after a move means that it was left to glide.
class CountingFollower : public engine::Component, public IOrvanMove {
 public:
  int resets = 0;
  UpdateType updateType() const override { return UpdateType::LateUpdate; }
  void ResetCurrentPosition() override { ++resets; }
};

RectTransform& Rect(engine::GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

// With a centred pivot the edges of the 200 x 100 target lie 100 to either side and 50 above and
// below, which gives every offset in the table.
TEST(SelectionIndicatorTest, PlacesTheIndicatorAtEachOfTheNineAlignments) {
  struct Case {
    TextAnchor alignment;
    Vector2 expectedOffset;  // from the target's local position, 200 x 100 target, centred pivot
  };
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, {-100, 50}},  {TextAnchor::UpperCenter, {0, 50}},  {TextAnchor::UpperRight, {100, 50}},
      {TextAnchor::MiddleLeft, {-100, 0}},  {TextAnchor::MiddleCenter, {0, 0}},  {TextAnchor::MiddleRight, {100, 0}},
      {TextAnchor::LowerLeft, {-100, -50}}, {TextAnchor::LowerCenter, {0, -50}}, {TextAnchor::LowerRight, {100, -50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    UiWorld ui;
    engine::GameObject* target = ui.Authored("target", nullptr, {200, 100});
    target->SetActive(true);
    // Away from the origin, so an indicator that ignored the target's own position would fail,
    // even for MiddleCenter with its zero offset.
    Rect(target).SetAnchoredPosition({10, 20});
    engine::GameObject* marker = ui.Authored("indicator");
    auto* indicator = marker->AddComponent<SelectionIndicator>();
    indicator->alignment = c.alignment;
    marker->SetActive(true);
    ui.driver.Step();  // the first frame takes its rectangle
    indicator->PlaceObject(&Rect(target));
    EXPECT_EQ(marker->transform().localPosition(),
              target->transform().localPosition() + Vector3(c.expectedOffset.x, c.expectedOffset.y, 0));
  }
}

TEST(SelectionIndicatorTest, OffsetShiftsThePlaceAndAMissingTargetIsLogged) {
  UiWorld ui;
  // In place before PlaceObject(nullptr) runs, so that its message is captured.
  engine::CaptureSink sink;
  engine::GameObject* target = ui.Authored("target", nullptr, {200, 100});
  target->SetActive(true);
  engine::GameObject* marker = ui.Authored("indicator");
  auto* indicator = marker->AddComponent<SelectionIndicator>();
  indicator->offset = {5, 7};
  indicator->alignment = TextAnchor::UpperRight;
  marker->SetActive(true);
  ui.driver.Step();
  // UpperRight gives (100, 50) and the offset adds (5, 7), hence (105, 57).
  indicator->PlaceObject(&Rect(target));
  EXPECT_EQ(marker->transform().localPosition(), target->transform().localPosition() + Vector3(105, 57, 0));

  // A null target must leave the marker where the previous call put it.
  const Vector3 before = marker->transform().localPosition();
  indicator->PlaceObject(nullptr);
  EXPECT_TRUE(sink.Contains("Target RectTransform or Object to Place is not assigned."));
  EXPECT_EQ(marker->transform().localPosition(), before);
}

TEST(SelectionIndicatorTest, JumpsOnTheFirstMarkingGlidesAfterAndSwitchesOffOutsideTheList) {
  UiWorld ui;
  engine::ui::EventSystem* events = ui.AddEventSystem();
  engine::GameObject* list = ui.Authored("list", nullptr, {400, 400});
  std::vector<engine::GameObject*> entries;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* e = engine::GameObject::Create<RectTransform>("entry" + std::to_string(i), &list->transform());
    e->AddComponent<engine::ui::Button>();
    e->AddComponent<OrvanUIButton>();
    // Entry 0 sits at y = 0 and entry 1 at y = -100, so the marker has a real distance to cover
    // between them.
    Rect(e).SetAnchoredPosition({0, -100.0f * i});
    entries.push_back(e);
  }
  list->SetActive(true);
  // Selectable like the entries, but a child of the canvas and not of the list.
  engine::GameObject* outside = ui.Authored("outside");
  outside->AddComponent<engine::ui::Button>();
  outside->SetActive(true);

  engine::GameObject* marker = ui.Authored("indicator", &list->transform());
  auto* follower = marker->AddComponent<CountingFollower>();
  auto* indicator = marker->AddComponent<SelectionIndicator>();
  indicator->listedOptionsParent = &list->transform();
  indicator->_movementObj = follower;
  indicator->visibiltyAutoManaged = true;
  // Selected before the marker wakes, so its first frame already has an entry to mark.
  events->SetSelectedGameObject(entries[0]);
  marker->SetActive(true);
  ui.driver.Step();

  EXPECT_EQ(indicator->marked(), entries[0]->GetComponent<OrvanUIInteractive>());
  EXPECT_TRUE(indicator->IndicatorActive());
  EXPECT_TRUE(indicator->Show());
  // Only a minimum is required of the first marking. The later checks compare with this count, so
  // they hold however many resets the start takes.
  const int jumps = follower->resets;
  EXPECT_GE(jumps, 1);
  EXPECT_EQ(marker->transform().localPosition(), entries[0]->transform().localPosition());

  // The marker itself reaches entry 1 within one frame; gliding concerns only the follower, whose
  // count must stay the same.
  events->SetSelectedGameObject(entries[1]);
  ui.driver.Step();
  EXPECT_EQ(indicator->marked(), entries[1]->GetComponent<OrvanUIInteractive>());
  EXPECT_EQ(marker->transform().localPosition(), entries[1]->transform().localPosition());
  EXPECT_EQ(follower->resets, jumps);  // glides: no jump

  // Leaving the list clears the mark as well as hiding the indicator, so no entry counts as marked
  // while the selection is elsewhere.
  events->SetSelectedGameObject(outside);
  ui.driver.Step();
  EXPECT_FALSE(indicator->IndicatorActive());
  EXPECT_EQ(indicator->marked(), nullptr);

  // Coming back to the list re-marks the entry and glides there: only the first marking after
  // start jumps. This deliberately differs from re-running the snap step (which would jump).
  events->SetSelectedGameObject(entries[0]);
  ui.driver.Step();
  EXPECT_TRUE(indicator->IndicatorActive());
  EXPECT_EQ(indicator->marked(), entries[0]->GetComponent<OrvanUIInteractive>());
  EXPECT_EQ(marker->transform().localPosition(), entries[0]->transform().localPosition());
  EXPECT_EQ(follower->resets, jumps);

  // No selection at all hides the indicator just as a selection outside the list does.
  events->SetSelectedGameObject(nullptr);
  ui.driver.Step();
  EXPECT_FALSE(indicator->IndicatorActive());
}

}  // namespace
}  // namespace orvan
