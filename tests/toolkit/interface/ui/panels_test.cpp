/*
 * Checks panels, their tweened elements, input device filtering and the menu that wraps a panel.
 * Panels are authored inactive and then activated, so their starting state is applied as they
 * wake. Where tweens matter, the test backend records them and the test decides when each one
 * ends, which separates the request to show or hide from its completion. The device tests simulate
 * a pad and a touchscreen, and the menu tests count frames around a two-second delay.
 */
#include <gtest/gtest.h>

#include "platform/input/input_world.h"
#include "platform/input/test_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"
#include "toolkit/interface/input/input_action_reference.h"
#include "toolkit/interface/input/input_manager.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/panel_elements.h"
#include "toolkit/interface/ui/ui_selection_tracker.h"

namespace orvan {
namespace {

using engine::Vector3;
using testing::UiWorld;

// A panel authored before it wakes; `author` sets its fields and adds its elements.
OrvanUIPanel* MakePanel(UiWorld& ui, const std::string& name, const std::function<void(OrvanUIPanel&)>& author = {},
                        engine::Transform* parent = nullptr) {
  // The object is inactive while the callback runs, so the panel sees its final fields and
  // elements when it wakes. If startActiveState is false, the panel has switched its object off
  // again by the time this returns.
  engine::GameObject* g = ui.Authored(name, parent);
  g->AddComponent<ElementProperties>();
  auto* panel = g->AddComponent<OrvanUIPanel>();
  if (author) author(*panel);
  g->SetActive(true);
  return panel;
}

PanelElementScale* AddScale(OrvanUIPanel& panel) {
  auto* e = panel.gameObject().AddComponent<PanelElementScale>();
  e->tweenToScale = Vector3::One();
  e->tweenDefaultScale = Vector3::Zero();
  // The delay applies to showing only; the tests expect hiding to start at once.
  e->tweenDelay = 0.5f;
  return e;
}

PanelElementAlpha* AddAlpha(OrvanUIPanel& panel) {
  // The element works on this canvas group, so the group is added first.
  panel.gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto* e = panel.gameObject().AddComponent<PanelElementAlpha>();
  e->tweenDelay = 0.5f;
  return e;
}

TEST(PanelTest, InitiateSetsTheStartStateWithoutTweening) {
  UiWorld ui;
  PanelElementAlpha* alpha = nullptr;
  OrvanUIPanel* panel = MakePanel(ui, "panel", [&](OrvanUIPanel& p) {
    p.startActiveState = false;
    AddScale(p);
    alpha = AddAlpha(p);
  });
  EXPECT_TRUE(panel->instantiated());
  EXPECT_FALSE(panel->ShowPanel());
  EXPECT_FALSE(panel->visuallyShowing());
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->PanelElements().size(), 2u);
  // The hidden scale and alpha are already in place although no tween was recorded, so they were
  // set directly.
  EXPECT_EQ(panel->transform().localScale(), Vector3::Zero());
  auto* group = panel->gameObject().GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(ui.tweens->entries.empty());
  (void)alpha;
}

TEST(PanelTest, ShowTwicePlaysOnceAndHideSwitchesOffWhenEachTweenEnds) {
  UiWorld ui;
  OrvanUIPanel* panel = MakePanel(ui, "panel", [&](OrvanUIPanel& p) {
    p.startActiveState = false;
    AddScale(p);
    AddAlpha(p);
  });
  panel->SetShowPanel(true);
  // The panel is already shown, so this call adds no tweens and the count stays at one for each
  // element.
  panel->SetShowPanel(true);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  ASSERT_EQ(ui.tweens->entries.size(), 2u);
  for (const auto& e : ui.tweens->entries) EXPECT_FLOAT_EQ(e.tween.settings.delay, 0.5f);
  EXPECT_TRUE(panel->gameObject().GetComponent<engine::ui::CanvasGroup>()->interactable);
  // Ends the showing tweens, so that Running returns only the hiding ones after the next call.
  ui.tweens->FinishAll();

  panel->SetShowPanel(false);
  const auto hiding = ui.tweens->Running();
  ASSERT_EQ(hiding.size(), 2u);
  for (const auto* e : hiding) EXPECT_FLOAT_EQ(e->tween.settings.delay, 0.0f);
  EXPECT_FALSE(panel->gameObject().GetComponent<engine::ui::CanvasGroup>()->interactable);
  EXPECT_TRUE(panel->gameObject().activeSelf());  // until a hiding tween ends
  // The ID is copied first, so the later Finish does not depend on the pointers after the first
  // tween has ended.
  const int second = hiding[1]->id;
  // The first hiding tween to end switches the object off; the panel does not wait for the other.
  ui.tweens->Finish(hiding[0]->id);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  ui.tweens->Finish(second);  // the completion runs once per element
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // Showing again before a hide ends cancels the hide: its completion never switches it off.
  panel->SetShowPanel(true);
  panel->SetShowPanel(false);
  std::vector<int> hide;
  // The IDs are collected before the panel is shown again, so the loop below can try to finish
  // tweens that have been cancelled by then.
  for (const auto* e : ui.tweens->Running()) hide.push_back(e->id);
  panel->SetShowPanel(true);
  for (int id : hide) ui.tweens->Finish(id);
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST(PanelTest, HidingRulesWithAndWithoutElements) {
  struct Case {
    const char* name;
    bool startActive;
    bool allowDeactivation;
    bool withElements;
    bool activeAfterHide;
    size_t tweens;
  };
  // In the third case the panel counts as hidden although its object was switched on from outside,
  // so hiding has nothing to animate and turns the object off directly. In the last case the same
  // call leaves the object on, because deactivation is not allowed.
  const std::vector<Case> cases = {
      {"shown, no elements: off at once", true, true, false, false, 0},
      {"shown, elements: on until they end", true, true, true, true, 1},
      {"hidden but on, elements: off at once, no tween", false, true, true, false, 0},
      {"deactivation not allowed: stays on", true, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    OrvanUIPanel* panel = MakePanel(ui, "panel", [&](OrvanUIPanel& p) {
      p.startActiveState = c.startActive;
      p.allowPanelDeactivation = c.allowDeactivation;
      if (c.withElements) AddScale(p);
    });
    // A panel that starts hidden has turned its object off while waking. This turns it on without
    // telling the panel, which the third case needs.
    panel->gameObject().SetActive(true);
    panel->SetShowPanel(false);
    EXPECT_EQ(panel->gameObject().activeSelf(), c.activeAfterHide);
    EXPECT_EQ(ui.tweens->entries.size(), c.tweens);
    ui.tweens->FinishAll();
    // Once the tweens have ended, only the case without deactivation is still on; for the other
    // three the expression is false.
    EXPECT_EQ(panel->gameObject().activeSelf(), !c.allowDeactivation && c.startActive);
  }
}

TEST(PanelTest, ChildPanelsFollowTheirParent) {
  UiWorld ui;
  // The child is not placed under the parent's transform, so it can follow only through the
  // activations list.
  OrvanUIPanel* child = MakePanel(ui, "child", [](OrvanUIPanel& p) { p.startActiveState = false; });
  OrvanUIPanel* parent = MakePanel(ui, "parent", [&](OrvanUIPanel& p) {
    p.startActiveState = false;
    p.activations.emplace_back(child);
  });
  parent->SetShowPanel(true);
  EXPECT_TRUE(child->ShowPanel());
  EXPECT_TRUE(child->gameObject().activeSelf());
  parent->SetShowPanel(false);
  EXPECT_FALSE(child->ShowPanel());
  EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST(PanelTest, SelectionOnShowHideAndRestoreOfALostSelection) {
  UiWorld ui;
  engine::ui::EventSystem* events = ui.AddEventSystem();
  engine::GameObject* list = ui.Authored("list");
  engine::GameObject* first = engine::GameObject::Create<engine::ui::RectTransform>("first", &list->transform());
  first->AddComponent<engine::ui::Button>();
  first->SetActive(false);  // inactive controls are skipped
  engine::GameObject* second = engine::GameObject::Create<engine::ui::RectTransform>("second", &list->transform());
  second->AddComponent<engine::ui::Button>();
  list->SetActive(true);
  // This object has no children and carries the button itself, yet it can serve as the parent for
  // the selection on hide.
  engine::GameObject* back = ui.Authored("back");
  back->AddComponent<engine::ui::Button>();
  back->SetActive(true);

  OrvanUIPanel* panel = MakePanel(ui, "panel", [&](OrvanUIPanel& p) {
    p.startActiveState = false;
    p.setSelectedObjectOnShow = true;
    p.setSelectedObjectUsingFirstChild = true;
    p.selectedObjectParentOnShow = &list->transform();
    p.setSelectedObjectOnHide = true;
    p.selectedObjectParentOnHide = &back->transform();
    p.checkForNullSelectionEveryFrame = true;
  });
  panel->SetShowPanel(true);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);  // after the call, not within it
  ui.driver.Step();
  EXPECT_EQ(events->currentSelectedGameObject(), second);

  // A lost selection comes back as the last one the tracker saw.
  events->SetSelectedGameObject(back);
  ui.driver.Step();
  EXPECT_EQ(UISelectionTracker::Instance()->LastSelected(), back);
  // With the panel shown, an empty selection is filled again within one step from what the tracker
  // saw last.
  events->SetSelectedGameObject(nullptr);
  ui.driver.Step();
  EXPECT_EQ(events->currentSelectedGameObject(), back);

  events->SetSelectedGameObject(second);
  // Unlike on showing, the selection is made within the call, so no step is needed before the
  // check. Another object was selected just before, so the change must come from hiding.
  panel->SetShowPanel(false);
  EXPECT_EQ(events->currentSelectedGameObject(), back);
  events->SetSelectedGameObject(nullptr);
  ui.driver.StepFrames(2);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);  // hidden panels restore nothing
}

TEST(PanelTest, DestroyedPanelDropsItsInputSubscription) {
  UiWorld ui;
  // The device restriction is what makes the panel listen for input changes, as the count of one
  // shows.
  OrvanUIPanel* panel = MakePanel(ui, "panel", [](OrvanUIPanel& p) { p.inputTypeAllowed = DeviceType::Touch; });
  EXPECT_EQ(InputManager::onInputTypeChanged->SubscriberCount(), 1u);
  engine::Object::Destroy(&panel->gameObject());
  ui.driver.Step();
  EXPECT_EQ(InputManager::onInputTypeChanged->SubscriberCount(), 0u);
  // Raised after the panel is gone: a subscription left behind would now call into a destroyed
  // object.
  InputManager::onInputTypeChanged->Invoke(DeviceType::Controller, ControlType::GenericGamepad, nullptr);
}

// The device filter hides a panel meant for other devices but never shows one again by itself.
class PanelDeviceFilterTest : public ::testing::Test {
 protected:
  // The order matters: the world is created first, then its input system is looked up, and the
  // backend is attached to that system.
  UiWorld ui;
  engine::input::InputSystem& system = engine::input::WorldInput();
  engine::input::TestInputBackend backend{system};
};

TEST_F(PanelDeviceFilterTest, HidesOnAWrongDeviceAndShowsOnlyOnTheNextShow) {
  system.SetPlatform({true, false, true});  // a phone with a pad
  const auto screen = backend.AddTouchscreen();
  const auto pad = backend.AddGamepad("Pad");
  engine::GameObject* input = engine::GameObject::Create("Input");
  // Kept inactive so that the input asset is assigned before the manager wakes.
  input->SetActive(false);
  input->AddComponent<InputManager>()->gameInputAsset = LoadInputAsset(ZORP_SOURCE_DIR "/data", "GameInputControls");
  input->SetActive(true);
  ui.driver.Step();
  // 14 frames of 0.25 seconds make 3.5 seconds.
  ui.driver.StepFrames(14, 0.25f);  // past the start-up delay of the pointer detection
  backend.Press(pad, "buttonNorth");
  ui.driver.Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);

  OrvanUIPanel* touchOnly = MakePanel(ui, "touch", [](OrvanUIPanel& p) {
    p.startActiveState = false;
    p.inputTypeAllowed = DeviceType::Touch;
  });
  // The request is recorded even though the pad is the current device. ShowPanel reports what was
  // asked for, visuallyShowing what is on screen.
  touchOnly->SetShowPanel(true);
  EXPECT_TRUE(touchOnly->ShowPanel());
  EXPECT_FALSE(touchOnly->visuallyShowing());
  EXPECT_FALSE(touchOnly->gameObject().activeSelf());

  backend.TouchDown(screen, 0, {10, 10});
  ui.driver.Step();
  backend.TouchUp(screen, 0, {10, 10});
  ui.driver.Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Touch);
  EXPECT_FALSE(touchOnly->visuallyShowing());  // not re-shown by the device change

  // ShowPanel is already true here, but the call is not treated as a repeat because the panel is
  // not visible.
  touchOnly->SetShowPanel(true);
  EXPECT_TRUE(touchOnly->visuallyShowing());
  EXPECT_TRUE(touchOnly->gameObject().activeSelf());

  // Returning to the pad hides the panel again and leaves the recorded request alone.
  backend.Press(pad, "buttonSouth");
  ui.driver.Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);
  EXPECT_TRUE(touchOnly->ShowPanel());  // still logically shown
  EXPECT_FALSE(touchOnly->visuallyShowing());
  EXPECT_FALSE(touchOnly->gameObject().activeSelf());
}

// A menu with a canvas and an initially hidden panel beneath it. The handlers capture this and
// write to the rig's own log, so the rig has to stay where it was constructed.
struct MenuRig {
  explicit MenuRig(UiWorld& ui) {
    engine::GameObject* root = ui.Authored("menu");
    canvas = root->AddComponent<engine::ui::Canvas>();
    menu = root->AddComponent<MenuBase>();
    root->SetActive(true);
    panel = MakePanel(ui, "panel", [](OrvanUIPanel& p) { p.startActiveState = false; }, &root->transform());
    menu->uiPanel = panel;
    menu->canvas = canvas;
    menu->onMenuOpen.Subscribe([this] { log += "open,"; });
    menu->onMenuClose.Subscribe([this] { log += "close,"; });
    // Capitalised words mark state changes and lower-case ones the plain events, so "open,Open,"
    // also shows which is raised first.
    menu->onMenuChanged.Subscribe([this](MenuState s) { log += s == MenuState::Open ? "Open," : "Closed,"; });
  }
  MenuBase* menu;
  engine::ui::Canvas* canvas;
  OrvanUIPanel* panel;
  std::string log;
};

TEST(MenuBaseTest, CanvasSwitchesOffTwoSecondsAfterClosing) {
  UiWorld ui;
  MenuRig rig(ui);
  rig.menu->ShowMenu();
  EXPECT_TRUE(rig.menu->IsShowingMenu());
  rig.menu->HideMenu();
  EXPECT_EQ(rig.log, "open,Open,close,Closed,");
  EXPECT_FALSE(rig.menu->IsShowingMenu());
  ui.driver.StepFrames(119, 1.0f / 60.0f);  // 1.983 s
  EXPECT_TRUE(rig.canvas->enabled());
  // 121 frames come to about 2.017 seconds, just past the delay.
  ui.driver.StepFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(rig.canvas->enabled());

  // Opening the menu has to turn the canvas back on, or the shown panel would stay invisible.
  rig.menu->ShowMenu();
  EXPECT_TRUE(rig.canvas->enabled());
}

TEST(MenuBaseTest, ReopeningWithinTwoSecondsKeepsTheCanvasOn) {
  UiWorld ui;
  MenuRig rig(ui);
  rig.menu->ShowMenu();
  rig.log.clear();
  rig.menu->HideMenu();
  // One second, half of the delay, so the switch-off is still pending when the menu opens again.
  ui.driver.StepFrames(60);
  rig.menu->ShowMenu();
  rig.menu->ShowMenu();  // already open: no events, canvas kept on
  EXPECT_EQ(rig.log, "close,Closed,open,Open,");
  // Five more seconds run far past the moment at which the first switch-off was due.
  ui.driver.StepFrames(300);
  EXPECT_TRUE(rig.canvas->enabled());
  EXPECT_TRUE(rig.panel->ShowPanel());
}

TEST(MenuBaseTest, ShowOnAnOpenMenuCancelsAPendingSwitchOff) {
  UiWorld ui;
  MenuRig rig(ui);
  rig.menu->HideMenu();  // closed already: no events, but the switch-off is scheduled
  EXPECT_EQ(rig.log, "");
  EXPECT_TRUE(rig.menu->IsInvoking(MenuBase::kDisableCanvas));
  // The menu still counts as closed, so this is a normal opening, and it must clear the scheduled
  // call as well.
  rig.menu->ShowMenu();
  EXPECT_FALSE(rig.menu->IsInvoking(MenuBase::kDisableCanvas));
}

TEST(MenuBaseTest, DestroyedMenuIgnoresCalls) {
  UiWorld ui;
  MenuRig rig(ui);
  rig.menu->ShowMenu();
  rig.menu->HideMenu();
  // Destroys only the menu component. Its object and canvas live on, so the canvas can still be
  // checked after three seconds, one more than the delay.
  engine::Object::DestroyImmediate(rig.menu);
  ui.driver.StepFrames(180);
  EXPECT_TRUE(rig.canvas->enabled());  // the pending switch-off died with the menu
}

}  // namespace
}  // namespace orvan
