#include "toolkit/interface/ui/scroll_lists/scroll_list_menu.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"

namespace orvan {
namespace {

using engine::Vector3;
using engine::ui::RectTransform;
using testing::UiWorld;

// A list of `slots` anchors (100 x 50, stacked by a vertical layout) and `count` entries under
// a sibling container at the same place, so entries and anchors share one frame.
struct ListRig {
  ListRig(UiWorld& ui, int slots, int count) {
    engine::GameObject* root = ui.Authored("list", nullptr, {300, 400});
    menu = root->AddComponent<ScrollListMenu>();
    menu->smoothMovementTime = 0.1f;
    menu->movementDelayBetweenElements = 1.0f;
    menu->elementShowTime = 2.0f;
    engine::GameObject* anchorParent = engine::GameObject::Create<RectTransform>("anchors", &root->transform());
    static_cast<RectTransform&>(anchorParent->transform()).SetSizeDelta({100, 400});
    auto* layout = anchorParent->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    menu->anchorParent = &anchorParent->transform();
    for (int i = 0; i < slots; ++i) {
      engine::GameObject* a = engine::GameObject::Create<RectTransform>("anchor" + std::to_string(i), &anchorParent->transform());
      a->AddComponent<engine::ui::Image>();
      auto* element = a->AddComponent<engine::ui::LayoutElement>();
      element->preferredHeightValue = 50;
      a->AddComponent<ScrollListAnchor>();
    }
    engine::GameObject* entriesParent = engine::GameObject::Create<RectTransform>("entries", &root->transform());
    static_cast<RectTransform&>(entriesParent->transform()).SetSizeDelta({100, 400});
    for (int i = 0; i < count; ++i) {
      engine::GameObject* e = engine::GameObject::Create<RectTransform>("entry" + std::to_string(i), &entriesParent->transform());
      entries.push_back(e->AddComponent<ScrollListElement>());
      menu->listElements.emplace_back(entries.back());
    }
    root->SetActive(true);
    ui.driver.Step();  // the menu's first frame finds its anchors
  }
  Vector3 Slot(int i) const { return menu->anchors()[static_cast<size_t>(i)]->transform().localPosition(); }
  Vector3 At(int entry) const { return entries[static_cast<size_t>(entry)]->transform().localPosition(); }
  int ActiveAnchors() const {
    int n = 0;
    for (const auto& a : menu->anchors()) n += a->gameObject().activeSelf();
    return n;
  }
  ScrollListMenu* menu;
  std::vector<ScrollListElement*> entries;
};

TEST(ScrollListTest, AnchorsAreInvisibleAndNewEntriesTakeTheLastSlot) {
  UiWorld ui;
  ListRig rig(ui, 3, 3);
  ASSERT_EQ(rig.menu->anchors().size(), 3u);
  EXPECT_EQ(rig.ActiveAnchors(), 0);
  EXPECT_EQ(rig.menu->anchors()[0]->GetComponent<engine::ui::Image>(), nullptr);
  for (int i = 0; i < 3; ++i) {
    rig.menu->ShowElement(*rig.entries[static_cast<size_t>(i)]);
    EXPECT_EQ(rig.menu->availableSpace(), i);
    EXPECT_EQ(rig.At(i), rig.Slot(i));
    EXPECT_TRUE(rig.entries[static_cast<size_t>(i)]->show());
  }
  EXPECT_EQ(rig.ActiveAnchors(), 3);
  EXPECT_NE(rig.Slot(0), rig.Slot(1));
}

// The glide: one delay after a hide the second entry moves to slot 0, one more delay later the
// third to slot 1; both settle within the arrival margin.
TEST(ScrollListTest, RemainingEntriesGlideOneAfterAnotherIntoFreedSlots) {
  UiWorld ui;
  ListRig rig(ui, 3, 3);
  for (ScrollListElement* e : rig.entries) rig.menu->ShowElement(*e);
  const Vector3 slot0 = rig.Slot(0), slot1 = rig.Slot(1), start1 = rig.At(1), start2 = rig.At(2);
  rig.entries[0]->HideElement();
  EXPECT_EQ(rig.ActiveAnchors(), 2);
  EXPECT_EQ(rig.menu->activeElements().size(), 2u);

  ui.driver.StepFrames(59);  // 0.98 s: nothing moves yet
  EXPECT_EQ(rig.At(1), start1);
  ui.driver.StepFrames(2);
  EXPECT_TRUE(rig.entries[1]->isMoving());
  EXPECT_NE(rig.At(1), start1);
  EXPECT_EQ(rig.At(2), start2);
  ui.driver.StepFrames(60);
  EXPECT_TRUE(rig.entries[1]->moveComplete());
  EXPECT_NEAR(Vector3::Distance(rig.At(1), slot0), 0.0f, 0.03f);
  EXPECT_NE(rig.At(2), start2);
  ui.driver.StepFrames(60);
  EXPECT_NEAR(Vector3::Distance(rig.At(2), slot1), 0.0f, 0.03f);
}

// A new move of an entry stops its old one, so the entry settles on its newest slot.
TEST(ScrollListTest, AHideDuringAReorderRestartsItAndTheNewMoveWins) {
  UiWorld ui;
  ListRig rig(ui, 4, 4);
  rig.menu->smoothMovementTime = 1.0f;  // slow glides that overlap
  for (ScrollListElement* e : rig.entries) rig.menu->ShowElement(*e);
  const Vector3 slot0 = rig.Slot(0);
  rig.entries[0]->HideElement();
  ui.driver.StepFrames(126);  // 2.1 s: entry 2 is gliding to slot 1
  ASSERT_TRUE(rig.entries[2]->isMoving());
  rig.entries[1]->HideElement();  // re-order [2, 3] from index 0 after the delay
  ui.driver.StepFrames(70);
  EXPECT_TRUE(rig.entries[2]->isMoving());
  ui.driver.StepFrames(600);
  EXPECT_FALSE(rig.entries[2]->isMoving());
  EXPECT_NEAR(Vector3::Distance(rig.At(2), slot0), 0.0f, 0.05f);
}

TEST(ScrollListTest, TimedEntriesReshowingAndTheEmptyListHidingTheMenu) {
  UiWorld ui;
  ListRig rig(ui, 3, 3);
  rig.menu->ShowElement(*rig.entries[0], 1.0f);
  rig.menu->ShowElement(*rig.entries[1]);
  ui.driver.StepFrames(30);
  const Vector3 place = rig.At(0);
  rig.menu->ShowElement(*rig.entries[0], 1.0f);  // timer restarts; it keeps its slot
  EXPECT_EQ(rig.At(0), place);
  ui.driver.StepFrames(45);
  EXPECT_TRUE(rig.entries[0]->show());
  ui.driver.StepFrames(20);
  EXPECT_FALSE(rig.entries[0]->show());
  EXPECT_EQ(rig.menu->activeElements().size(), 1u);

  rig.menu->HideAllElements();
  EXPECT_TRUE(rig.menu->activeElements().empty());
  EXPECT_TRUE(rig.menu->IsInvoking(ScrollListMenu::kHideMenu));
  ui.driver.StepFrames(60);
  rig.menu->ShowElement(*rig.entries[2]);  // before elementShowTime: the menu stays open
  EXPECT_FALSE(rig.menu->IsInvoking(ScrollListMenu::kHideMenu));
}

TEST(ScrollListTest, MoreEntriesThanAnchorsAreRefusedWithAWarning) {
  UiWorld ui;
  engine::CaptureSink sink;
  ListRig rig(ui, 2, 3);
  rig.menu->ShowElements({rig.entries[0], rig.entries[1], rig.entries[2]});
  EXPECT_EQ(rig.menu->activeElements().size(), 2u);
  EXPECT_FALSE(rig.entries[2]->show());
  EXPECT_TRUE(sink.Contains("no free anchor for \"entry2\""));
  rig.menu->ShowElement(*rig.entries[2], 1.0f);
  EXPECT_EQ(rig.menu->activeElements().size(), 2u);
  rig.entries[0]->HideElement();  // the re-order stays inside the anchors
  ui.driver.StepFrames(200);
  EXPECT_NEAR(Vector3::Distance(rig.At(1), rig.Slot(0)), 0.0f, 0.03f);
}

}  // namespace
}  // namespace orvan
