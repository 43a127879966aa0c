/*
 * Checks how an interactive control turns pointer, selection, visibility and interactable changes
 * into a stack of states, and which states it then plays on its reactions. Recording classes stand
 * in for real reactions and write down each call. The table test runs short strings of operations
 * against a fresh control and compares the final stack, the played states and the raised events.
 * The other tests cover initialisation, the link to the engine's own controls, toggles and the
 * delayed return of a custom animation.
 */
#include "toolkit/interface/ui/orvan_ui_interactive.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace orvan {
namespace {

using testing::UiWorld;
using S = UIInteractions;

// A reaction that writes down what its control tells it.
class RecordingReaction : public OrvanInteractionBase {
 public:
  std::vector<S> played;
  std::vector<bool> shown;
  // Kept apart from the other list so a test can tell the call made at initialisation from
  // ordinary visibility changes.
  std::vector<bool> initShown;
  void InteractionCall(S state) override { played.push_back(state); }
  void ShowOnInit(bool show) override { initShown.push_back(show); }
  void SetShowUI(bool value) override {
    // The base still handles the change; this override only adds a record of it.
    OrvanInteractionBase::SetShowUI(value);
    shown.push_back(value);
  }
};

class RecordingToggleElement : public ToggleElementBase {
 public:
  // Must be set before the first value change, because both methods write through it. The string
  // belongs to the test and can be shared with a subscriber, which makes their relative order
  // visible.
  std::string* log = nullptr;
  void ToggleOn() override { *log += "on,"; }
  void ToggleOff() override { *log += "off,"; }
};

// A button control with one reaction on a child, and a log of its seven events.
struct Control {
  // Builds the control while its object is inactive and activates it last, so the button finds its
  // reaction on the child when it wakes. The handlers capture this, so a Control has to stay where
  // it was constructed.
  explicit Control(UiWorld& ui) {
    engine::GameObject* object = ui.Authored("button");
    object->AddComponent<engine::ui::Button>();
    button = object->AddComponent<OrvanUIButton>();
    reaction = engine::GameObject::Create<engine::ui::RectTransform>("look", &object->transform())
                   ->AddComponent<RecordingReaction>();
    auto log = [this](const char* what) { return [this, what](OrvanUIInteractive*) { events += what; }; };
    button->onPointerDown.Subscribe(log("down,"));
    button->onPointerUp.Subscribe(log("up,"));
    button->onInteractiveUIHoverEnter.Subscribe(log("enter,"));
    button->onInteractiveUIHoverExit.Subscribe(log("exit,"));
    button->onInteractiveUIClicked.Subscribe(log("click,"));
    button->onSelect.Subscribe(log("select,"));
    button->onDeselect.Subscribe(log("deselect,"));
    object->SetActive(true);
    // Activation itself plays a state on a shown control. Clearing here leaves only what the
    // operations of a test cause.
    reaction->played.clear();
  }

  void Do(char op) {
    engine::ui::PointerEventData data;
    switch (op) {
      case 'd': button->OnPointerDown(data); break;
      case 'u': button->OnPointerUp(data); break;
      case 'e': button->OnPointerEnter(data); break;
      case 'x': button->OnPointerExit(data); break;
      case 'c': button->OnPointerClick(data); break;
      case 's': button->OnSelect(); break;
      case 'S': button->OnDeselect(); break;
      case 'h': button->SetShowUI(false); break;
      case 'v': button->SetShowUI(true); break;
      case 'n': button->SetIsInteractable(false); break;
      case 'i': button->SetIsInteractable(true); break;
      case 'o': button->gameObject().SetActive(false); break;
      case 'O': button->gameObject().SetActive(true); break;
      // FAIL returns from this function only, so the test is marked as failed but its remaining
      // operations still run.
      default: FAIL() << "unknown op " << op;
    }
  }

  OrvanUIButton* button = nullptr;
  RecordingReaction* reaction = nullptr;
  std::string events;
};

// d down, u up, e enter, x exit, c click, s/S select/deselect, h/v hide/show, n/i not
// interactable/interactable, o/O object off/on.
TEST(InteractionStackTest, SequencesLeaveTheStackAndPlayTheStates) {
  // The operations run from left to right. The expected stack is written bottom first, so its last
  // entry is the current state.
  struct Case {
    const char* name;
    const char* ops;
    std::vector<S> stack;
    std::vector<S> played;
    const char* events;
  };
  // In "edxu", enter and press put two states above Default. Exit takes the enter state out from
  // under the press and plays the top again, hence OnPointerDown twice; release then uncovers
  // Default. In "eex" the second enter adds a second entry, so one exit leaves one behind. In
  // "dnu" the release is ignored because the control is no longer interactable, and the pressed
  // state stays on the stack. In "ndiu" the release counts although the press did not, so it
  // raises its event and plays Default.
  const std::vector<Case> cases = {
      {"press and release", "du", {S::Default}, {S::OnPointerDown, S::Default}, "down,up,"},
      {"enter press exit release", "edxu", {S::Default},
       {S::OnPointerEnter, S::OnPointerDown, S::OnPointerDown, S::Default}, "enter,down,exit,up,"},
      {"enter press release exit", "edux", {S::Default},
       {S::OnPointerEnter, S::OnPointerDown, S::OnPointerEnter, S::Default}, "enter,down,up,exit,"},
      {"press while not interactable", "ndiu", {S::Default}, {S::Default}, "up,"},
      {"release after losing interactable", "dnu", {S::Default, S::OnPointerDown}, {S::OnPointerDown}, "down,"},
      {"enter exit while not interactable", "nex", {S::Default}, {}, ""},
      {"click keeps the top", "ec", {S::Default, S::OnPointerEnter}, {S::OnPointerEnter, S::Click}, "enter,click,"},
      {"click not interactable", "nc", {S::Default}, {}, ""},
      {"double enter exits once", "eex", {S::Default, S::OnPointerEnter},
       {S::OnPointerEnter, S::OnPointerEnter, S::OnPointerEnter}, "enter,enter,exit,"},
      {"hide while pressed", "dh", {S::Default}, {S::OnPointerDown}, "down,"},
      {"hidden control ignores the pointer", "hdeuxc", {S::Default}, {}, ""},
      {"show plays default", "hv", {S::Default}, {S::Default}, ""},
      {"select and deselect while hidden", "hsS", {S::Default}, {}, "select,deselect,"},
      {"deactivation resets silently", "edoO", {S::Default}, {S::OnPointerEnter, S::OnPointerDown}, "enter,down,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and control for each case keep one sequence from leaving states or events to the
    // next.
    UiWorld ui;
    Control control(ui);
    for (const char* op = c.ops; *op; ++op) control.Do(*op);
    EXPECT_EQ(control.button->interactionStack(), c.stack);
    EXPECT_EQ(control.reaction->played, c.played);
    EXPECT_EQ(control.events, c.events);
  }
}

TEST(InteractionStackTest, InitiateCollectsActiveReactionsAndAppliesTheShownState) {
  UiWorld ui;
  engine::GameObject* object = ui.Authored("button");
  object->AddComponent<engine::ui::Button>();
  auto* button = object->AddComponent<OrvanUIButton>();
  button->showOnInit = false;
  // This reaction sits on the button's own object, while the one in Control sits on a child; the
  // button collects both kinds.
  auto* own = object->AddComponent<RecordingReaction>();
  engine::GameObject* off = engine::GameObject::Create<engine::ui::RectTransform>("off", &object->transform());
  auto* inactive = off->AddComponent<RecordingReaction>();
  // Switched off before the button wakes, so the collection passes over it and it gets no initial
  // call.
  off->SetActive(false);
  object->SetActive(true);

  ASSERT_EQ(button->GenericButtonElements().size(), 1u);
  EXPECT_EQ(button->GenericButtonElements()[0].Get(), own);
  EXPECT_EQ(own->shown, std::vector<bool>{false});
  EXPECT_EQ(own->initShown, std::vector<bool>{false});
  EXPECT_TRUE(own->played.empty());  // hidden: Default is not played
  EXPECT_TRUE(inactive->initShown.empty());
  // Starting hidden also reads as not interactable, on the control as well as on the engine's
  // button.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(button->Btn()->interactable());
}

TEST(InteractionStackTest, InteractableWritesReachReactionsWithoutReplay) {
  UiWorld ui;
  Control control(ui);
  // The pointer enters first so that the top of the stack is something other than Default. A
  // replay on the interactable change would then show up as a second OnPointerEnter.
  control.Do('e');
  control.Do('n');
  EXPECT_FALSE(control.reaction->IsInteractable());
  EXPECT_EQ(control.button->interactionStack(), (std::vector<S>{S::Default, S::OnPointerEnter}));
  EXPECT_EQ(control.reaction->played, std::vector<S>{S::OnPointerEnter});
}

// The engine control follows isInteractable && showUI, so a hidden control cannot be clicked.
TEST(InteractionStackTest, HiddenControlsCannotBeUsedThroughTheEngineControl) {
  UiWorld ui;
  engine::GameObject* buttonObject = ui.Authored("button");
  auto* engineButton = buttonObject->AddComponent<engine::ui::Button>();
  auto* button = buttonObject->AddComponent<OrvanUIButton>();
  engine::GameObject* toggleObject = ui.Authored("toggle");
  toggleObject->AddComponent<engine::ui::Toggle>();
  auto* toggle = toggleObject->AddComponent<OrvanUIToggle>();
  engine::GameObject* sliderObject = ui.Authored("slider");
  sliderObject->AddComponent<engine::ui::Slider>();
  auto* slider = sliderObject->AddComponent<OrvanUISlider>();
  for (engine::GameObject* g : {buttonObject, toggleObject, sliderObject}) g->SetActive(true);

  // All three kinds are driven through their common base, so one sequence checks the rule for each
  // of them.
  for (OrvanUIInteractive* control : std::vector<OrvanUIInteractive*>{button, toggle, slider}) {
    SCOPED_TRACE(control->gameObject().name());
    EXPECT_TRUE(control->Selectable()->interactable());
    control->SetShowUI(false);
    EXPECT_FALSE(control->Selectable()->interactable());
    // Hidden and interactable gives false, since both conditions must hold. Showing the control
    // later is enough to make it usable, because the interactable flag was kept.
    control->SetIsInteractable(true);  // while hidden
    EXPECT_FALSE(control->Selectable()->interactable());
    control->SetShowUI(true);
    EXPECT_TRUE(control->Selectable()->interactable());
    control->SetIsInteractable(false);
    // The opposite half of the rule: a shown control that is not interactable stays unusable.
    control->SetShowUI(true);
    EXPECT_FALSE(control->Selectable()->interactable());
    // Leaves each control shown and interactable again, which the click checks on the button below
    // depend on.
    control->SetIsInteractable(true);
  }

  int clicks = 0;
  engineButton->onClick.Subscribe([&] { ++clicks; });
  button->SetShowUI(false);
  engine::ui::PointerEventData data;
  engineButton->OnPointerClick(data);
  // Pointer click and submit are separate ways into the engine's button, and neither may raise
  // onClick while the control is hidden. The single click counted after showing proves that the
  // subscription works.
  engineButton->OnSubmit();
  EXPECT_EQ(clicks, 0);
  button->SetShowUI(true);
  engineButton->OnSubmit();
  EXPECT_EQ(clicks, 1);
}

TEST(OrvanUIToggleTest, ValueChangesPlayToggleReactionsBeforeSubscribers) {
  UiWorld ui;
  engine::GameObject* object = ui.Authored("toggle");
  auto* engineToggle = object->AddComponent<engine::ui::Toggle>();
  auto* toggle = object->AddComponent<OrvanUIToggle>();
  std::string log;
  // The element and the subscriber append to the same string, so the log shows which of them ran
  // first for each change.
  object->AddComponent<RecordingToggleElement>()->log = &log;
  object->SetActive(true);
  toggle->toggleChanged.Subscribe([&](bool isOn, OrvanUIToggle* sender) {
    // A wrong sender ends the entry with a question mark instead of a comma, which makes the whole
    // comparison fail.
    log += std::string("changed ") + (isOn ? "on" : "off") + (sender == toggle ? "," : "?");
  });
  engineToggle->SetIsOn(true);
  engineToggle->SetIsOn(false);
  EXPECT_EQ(log, "on,changed on,off,changed off,");
  EXPECT_FALSE(toggle->IsOn());

  toggle->SetShowUI(false);  // no interactable test
  log.clear();
  // Called directly rather than through the engine's toggle, to show that the reaction and the
  // subscriber run even on a hidden control.
  toggle->ToggleChanged(true);
  EXPECT_EQ(log, "on,changed on,");
}

TEST(CustomAnimationTest, PlaysCustomAtOnceAndDefaultAfterTheDelay) {
  UiWorld ui;
  engine::GameObject* object = ui.Authored("custom");
  auto* custom = object->AddComponent<CustomAnimation>();
  custom->autoResetToDefault = true;
  auto* reaction = object->AddComponent<RecordingReaction>();
  object->SetActive(true);
  // Drops the states played on activation, so the lists below start with the custom one.
  reaction->played.clear();
  custom->SetIsInteractable(false);  // neither call tests it

  custom->PlayCustomAnimation();
  EXPECT_EQ(reaction->played, std::vector<S>{S::Custom});
  ui.driver.StepFrames(59);  // 0.98 s
  EXPECT_EQ(reaction->played, std::vector<S>{S::Custom});
  // The delay is one second, or 60 frames: nothing more has played after 59, and Default has after
  // 61.
  ui.driver.StepFrames(2);
  EXPECT_EQ(reaction->played, (std::vector<S>{S::Custom, S::Default}));
  // The object carries no engine control, so there is nothing to return here.
  EXPECT_EQ(custom->Selectable(), nullptr);
}

}  // namespace
}  // namespace orvan
