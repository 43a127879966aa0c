/*
 * Tests the id registries that show and hide menus, panels and interactives, then the helpers that
 * keep toggles, labels and rectangles in step with their data. Objects are wired up first and
 * activated last, since waking is when a manager takes in its lists and a toggle control plays its
 * stored value. Work that belongs to a frame is checked after ui.driver.Step(). The global manager
 * is reached through one shared instance, so its test also follows that instance until its object
 * is gone.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"
#include "toolkit/interface/ui/layout_padding.h"
#include "toolkit/interface/ui/rect_match_child.h"
#include "toolkit/interface/ui/text_image_modifier.h"
#include "toolkit/interface/ui/toggle_control.h"
#include "toolkit/interface/ui/ui_manager.h"

namespace orvan {
namespace {

using engine::Vector2;
using testing::UiWorld;

// One menu, one panel and one button, each registered under its own id and at index 0 of its list.
// The menu and the panel sit on the same object, and the menu shows itself through that panel.
struct Registry {
  explicit Registry(UiWorld& ui, bool global) {
    engine::GameObject* menuObject = ui.Authored("menu");
    menuObject->AddComponent<ElementProperties>();
    panel = menuObject->AddComponent<OrvanUIPanel>();
    // Starts the panel hidden, so a later ShowPanel call makes a visible difference.
    panel->startActiveState = false;
    menu = menuObject->AddComponent<MenuBase>();
    menu->uiPanel = panel;
    menuObject->SetActive(true);
    engine::GameObject* buttonObject = ui.Authored("button");
    buttonObject->AddComponent<engine::ui::Button>();
    button = buttonObject->AddComponent<OrvanUIButton>();
    buttonObject->SetActive(true);

    engine::GameObject* g = ui.Authored("registry");
    // Both branches fit one pointer because GlobalUIManager derives from UIManager; the tests use
    // either kind through the base type.
    manager = global ? g->AddComponent<GlobalUIManager>() : g->AddComponent<UIManager>();
    // The lists must be filled before SetActive, as the manager checks them while waking.
    manager->menus = {{"main", menu}};
    manager->panels = {{"hud", panel}};
    manager->interactives = {{"play", button}};
    g->SetActive(true);
  }
  OrvanUIPanel* panel;
  MenuBase* menu;
  OrvanUIButton* button;
  UIManager* manager;
};

TEST(UIManagerTest, ShowsAndHidesByIdAndByIndexAndRefusesUnknownOnes) {
  UiWorld ui;
  engine::CaptureSink sink;
  Registry r(ui, false);
  r.manager->ShowPanel("hud");
  EXPECT_TRUE(r.panel->ShowPanel());
  // Index 0 names the same panel as "hud", so the hide by index undoes the show by id.
  r.manager->HidePanel(0);
  EXPECT_FALSE(r.panel->ShowPanel());
  r.manager->ShowMenu(0);
  EXPECT_TRUE(r.menu->IsShowingMenu());
  EXPECT_EQ(r.manager->GetMenu("main"), r.menu);
  r.manager->HideInteractive("play");
  EXPECT_FALSE(r.button->ShowUI());

  // Unknown ids and indices past either end give null instead of throwing. Each list holds one
  // entry, so 0 is the sole valid index.
  EXPECT_EQ(r.manager->GetMenu("nope"), nullptr);
  EXPECT_EQ(r.manager->GetMenu(3), nullptr);
  EXPECT_EQ(r.manager->GetMenu(-1), nullptr);
  // The button was hidden above and must stay hidden: an index out of range must not fall back to
  // an existing entry.
  r.manager->ShowInteractive(7);
  EXPECT_FALSE(r.button->ShowUI());
  EXPECT_TRUE(sink.Contains("No UI menu registered as \"nope\"."));
}

TEST(UIManagerTest, DuplicateIdsAreAProgrammingError) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("registry");
  auto* manager = g->AddComponent<UIManager>();
  manager->panels = {{"hud", nullptr}, {"hud", nullptr}};
  // The exception leaves through SetActive itself, so a repeated id stops the set-up at once
  // instead of letting one entry silently replace the other.
  EXPECT_THROW(g->SetActive(true), std::logic_error);
}

TEST(GlobalUIManagerTest, InstanceIsSearchedOnceAndClearedWithItsObject) {
  UiWorld ui;
  // This first lookup finds nothing. The empty result must not stick, because the manager created
  // below has to become the instance.
  EXPECT_EQ(GlobalUIManager::Instance(), nullptr);
  GlobalUI::ShowPanel("hud");  // nothing to forward to
  Registry r(ui, true);
  EXPECT_EQ(GlobalUIManager::Instance(), r.manager);  // a manager that wakes records itself

  engine::GameObject* caller = engine::GameObject::Create("caller");
  auto* control = caller->AddComponent<GlobalUIControl>();
  control->panelID = "hud";
  // The call without an argument uses the control's own panelID, while HideInteractive below is
  // given its id directly.
  control->ShowPanel();
  EXPECT_TRUE(r.panel->ShowPanel());
  control->HideInteractive("play");
  EXPECT_FALSE(r.button->ShowUI());

  engine::Object::Destroy(&r.manager->gameObject());
  // Destroy has taken effect once this frame has run, and the instance must then read as null and
  // not point to the destroyed manager.
  ui.driver.Step();
  EXPECT_EQ(GlobalUIManager::Instance(), nullptr);
}

TEST(ToggleControlTest, PlaysTheStoredValueOnWakeAndRestoresItWhenReEnabled) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("toggle");
  auto* engineToggle = g->AddComponent<engine::ui::Toggle>();
  auto* toggle = g->AddComponent<OrvanUIToggle>();
  auto* control = g->AddComponent<ToggleControl>();
  control->isON = true;
  std::vector<bool> seen;
  // Subscribed before activation, otherwise the value played on waking would be missed.
  toggle->toggleChanged.Subscribe([&](bool on, OrvanUIToggle*) { seen.push_back(on); });
  g->SetActive(true);
  EXPECT_EQ(seen.front(), true);
  EXPECT_TRUE(engineToggle->isOn());

  engineToggle->SetIsOn(false);  // the user switches it off: stored
  EXPECT_FALSE(control->isON);
  control->SetEnabled(false);
  // Changes the toggle behind the control's back: the control is disabled and no event is sent, so
  // the stored value stays false. Enabling the control then pushes that false over the true set
  // here.
  engineToggle->SetIsOnWithoutNotify(true);
  control->SetEnabled(true);
  EXPECT_FALSE(engineToggle->isOn());
}

TEST(TextImageModifierTest, HidesEmptyPartsAndPlaysItsAnimation) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("label");
  auto* modifier = g->AddComponent<TextImageModifier>();
  engine::GameObject* textObject = engine::GameObject::Create<engine::ui::RectTransform>("text", &g->transform());
  modifier->text = textObject->AddComponent<engine::ui::Text>();
  engine::GameObject* imageObject = engine::GameObject::Create<engine::ui::RectTransform>("image", &g->transform());
  modifier->image = imageObject->AddComponent<engine::ui::Image>();
  auto* custom = g->AddComponent<CustomAnimation>();
  modifier->customAnimation = custom;
  modifier->useAnimation = true;
  int customs = 0;
  // A reaction that just counts: the comparison adds 1 for a Custom state and 0 for others. The
  // count pointer must be set before the first InteractionCall, which dereferences it.
  struct Counter : OrvanInteractionBase {
    int* count = nullptr;
    void InteractionCall(UIInteractions s) override { *count += s == UIInteractions::Custom; }
    void ShowOnInit(bool) override {}
  };
  g->AddComponent<Counter>()->count = &customs;
  g->SetActive(true);
  custom->Initiate();

  modifier->SetTextAndImage("x3", "crate");
  EXPECT_TRUE(textObject->activeSelf());
  EXPECT_EQ(modifier->text->text(), "x3");
  EXPECT_EQ(modifier->image->sprite, "crate");
  EXPECT_EQ(customs, 1);
  // Switches both child objects off and plays nothing, so the count stays at 1.
  modifier->SetTextAndImage("", "");
  EXPECT_FALSE(textObject->activeSelf());
  EXPECT_FALSE(imageObject->activeSelf());
  EXPECT_EQ(customs, 1);
}

TEST(LayoutPaddingTest, FitsOnlyOnATickedPlatformAndKeepsTheMargins) {
  struct Case {
    bool ticked;
    bool safe;
    bool initiated;
    Vector2 anchorMin, anchorMax;
  };
  // Screen 1000 x 500; content rectangle (0, 0, 1000, 500) in its own space; safe area inset 50
  // at the left and 20 at the top.
  const std::vector<Case> cases = {
      {false, false, false, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {true, false, true, {0.01f, 0.02f}, {0.99f, 0.98f}},
      {false, true, true, {0.01f, 0.02f}, {0.99f, 0.98f}},
      {true, true, true, {0.05f, 0.02f}, {0.99f, 0.96f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ticked " << c.ticked << " safe " << c.safe);
    UiWorld ui;
    engine::render::Screen::Of(ui.driver.world()).Apply(1000, 500, 96, {50, 0, 950, 480}, false);
    engine::GameObject* g = ui.Authored("padding", nullptr, {1000, 500});
    engine::GameObject* child = engine::GameObject::Create<engine::ui::RectTransform>("content", &g->transform());
    auto& content = static_cast<engine::ui::RectTransform&>(child->transform());
    content.SetSizeDelta({1000, 500});
    // With the pivot in the lower left corner and both anchors at one point, the content's own
    // rectangle runs from (0, 0) to (1000, 500).
    content.SetPivot({0, 0});
    // The two padding classes are siblings, so one branch needs the cast to give the conditional a
    // common pointer type.
    LayoutPaddingBase* padding = c.safe ? static_cast<LayoutPaddingBase*>(g->AddComponent<LayoutGroupSafePadding>())
                                        : g->AddComponent<LayoutGroupPadding>();
    padding->activeOnAndroid = c.ticked;
    padding->contentRectTransform = &content;
    g->SetActive(true);
    EXPECT_EQ(padding->initiated(), c.initiated);
    // Anchors are fractions of 1000 x 500. A margin of 10 gives 10/1000 = 0.01 and 10/500 = 0.02.
    // In the last case each side takes the larger of margin and inset: left 50/1000 = 0.05, top
    // 480/500 = 0.96, while right and bottom have no inset and keep 10. Safe padding without the
    // tick still applies the plain margins.
    EXPECT_EQ(content.anchorMin(), c.anchorMin);
    EXPECT_EQ(content.anchorMax(), c.anchorMax);
  }
}

TEST(RectMatchChildTest, TakesItsChildsSizeAtTheEndOfTheFrame) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("holder", nullptr, {100, 100});
  auto* match = g->AddComponent<RectMatchChild>();
  // Picks the second child, 240 x 60; the first one is there so that an ignored index would give a
  // different size.
  match->childIndex = 1;
  engine::GameObject::Create<engine::ui::RectTransform>("first", &g->transform());
  auto* second = engine::GameObject::Create<engine::ui::RectTransform>("second", &g->transform());
  auto& child = static_cast<engine::ui::RectTransform&>(second->transform());
  child.SetSizeDelta({240, 60});
  int changes = 0;
  g->AddComponent<RectTransformChange>()->onRectTransformChange.Subscribe([&](engine::ui::RectTransform&) { ++changes; });
  g->SetActive(true);
  ui.driver.Step();  // its first frame takes the rectangles

  auto& holder = static_cast<engine::ui::RectTransform&>(g->transform());
  holder.SetSizeDelta({120, 120});
  EXPECT_EQ(holder.sizeDelta(), engine::Vector2(120, 120));  // not within the change itself
  ui.driver.Step();
  EXPECT_EQ(holder.sizeDelta(), engine::Vector2(240, 60));
  // At least two: the resize to 120 x 120 by hand and the match to 240 x 60. Earlier changes may
  // add to the count, so it is not pinned.
  EXPECT_GE(changes, 2);
}

}  // namespace
}  // namespace orvan
