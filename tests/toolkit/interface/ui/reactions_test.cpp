/*
 * Drives scale, colour, alpha, custom-pose, toggle and animator reactions through the states a
 * pointer or a show/hide call puts them in, and checks what they start. Each test builds its
 * object in a UiWorld, sets flags and values, and only then activates it, because reactions may
 * act on waking. Tween reactions are judged by ui.tweens, which records what they request; a
 * recorded tween changes nothing until a test finishes it by id or with FinishAll. Animator
 * reactions are judged by the parameters they write to a real animator.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"
#include "toolkit/interface/ui/animator_reactions.h"
#include "toolkit/interface/ui/interaction_elements.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/orvan_ui_element.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"
#include "toolkit/interface/ui/toggle_elements.h"

namespace orvan {
namespace {

using engine::Vector3;
using S = UIInteractions;
using testing::RecordingTweens;
using testing::UiWorld;

// The five values differ from one another, so the target of a tween alone tells which state it
// came from.
const Vector3 kDefault{1, 1, 1};
const Vector3 kHide{0, 0, 0};
const Vector3 kDown{0.9f, 0.9f, 0.9f};
const Vector3 kHover{1.1f, 1.1f, 1.1f};
const Vector3 kClick{1.3f, 1.3f, 1.3f};

// A scale reaction on its own element, woken with the given flags.
struct ScaleRig {
  // Fills in the reaction completely before SetActive wakes it. Nothing is cleared from the
  // recorder here, so a test that counts entries has to clear it first.
  ScaleRig(UiWorld& ui, bool tweenDefault, bool tweenDown, bool tweenHover, bool tweenClick, bool tweenOnHide = false) {
    engine::GameObject* g = ui.Authored("element");
    g->AddComponent<ElementProperties>();
    reaction = g->AddComponent<InteractionElementScale>();
    StateLook<Vector3>& look = reaction->scale;
    // Positional flag and value pairs in the order default, hide, down, hover, click. The
    // constructor takes the hide flag last instead, so the two orders must not be mixed up.
    look = {tweenDefault, kDefault, tweenOnHide, kHide, tweenDown, kDown, tweenHover, kHover, tweenClick, kClick};
    reaction->tweenDelay = 0.25f;
    reaction->useUnscaledTime = true;
    g->SetActive(true);
    transform = &g->transform();
  }
  InteractionElementScale* reaction;
  engine::Transform* transform;
};

// What one InteractionCall of a scale reaction starts: the target of its tween, or none.
TEST(ScaleReactionTest, EachStateTweensToItsValueOrFallsBackToDefault) {
  struct Case {
    const char* name;
    bool tweenDefault, tweenDown, tweenHover;
    S state;
    // The empty optional means that the call must start no tween at all, which is different from a
    // tween towards the current scale.
    std::optional<Vector3> tweenTo;
  };
  const std::vector<Case> cases = {
      {"default with flag", true, false, false, S::Default, kDefault},
      {"default without flag", false, true, true, S::Default, std::nullopt},
      {"down with flag", true, true, false, S::OnPointerDown, kDown},
      {"down falls back to default", true, false, false, S::OnPointerDown, kDefault},
      {"down without any flag", false, false, false, S::OnPointerDown, std::nullopt},
      {"hover with flag", false, false, true, S::OnPointerEnter, kHover},
      {"hover falls back to default", true, false, false, S::OnPointerEnter, kDefault},
      {"none", true, true, true, S::None, std::nullopt},
      {"custom", true, true, true, S::Custom, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    ScaleRig rig(ui, c.tweenDefault, c.tweenDown, c.tweenHover, false);
    // Drops whatever waking may have recorded, so the counts below cover just the one
    // InteractionCall.
    ui.tweens->Clear();
    rig.reaction->InteractionCall(c.state);
    if (!c.tweenTo) {
      EXPECT_TRUE(ui.tweens->entries.empty());
      continue;
    }
    // Fatal on purpose: Last() is read next and needs an entry. The exact count also rules out a
    // second tween, for example one for the state and one for the default.
    ASSERT_EQ(ui.tweens->entries.size(), 1u);
    const auto& tween = ui.tweens->Last().tween;
    EXPECT_EQ(tween.property, "scale");
    EXPECT_EQ(std::get<Vector3>(tween.to), *c.tweenTo);
    EXPECT_FLOAT_EQ(tween.settings.delay, 0.25f);
    EXPECT_TRUE(tween.settings.ignoreTimeScale);
    // The reaction must remember the id of the tween it started, as that id is what it needs to
    // cancel the tween later.
    EXPECT_EQ(rig.reaction->tweenIndex(), ui.tweens->Last().id);
  }
}

// Goes through a real button instead of calling the reaction directly. With the default flag off,
// leaving has no value to return to, so the scale stays at 1.1.
TEST(ScaleReactionTest, OnlyHoverFlagKeepsTheHoverScaleAfterExit) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("button");
  g->AddComponent<engine::ui::Button>();
  auto* button = g->AddComponent<OrvanUIButton>();
  g->AddComponent<ElementProperties>();
  auto* scale = g->AddComponent<InteractionElementScale>();
  scale->scale.tweenOnHover = true;
  scale->scale.valueOnHover = kHover;
  g->SetActive(true);
  engine::ui::PointerEventData data;
  button->OnPointerEnter(data);
  // Completes the hover tween, so the scale really is 1.1 before the pointer leaves and nothing is
  // left running from the enter.
  ui.tweens->FinishAll();
  button->OnPointerExit(data);
  EXPECT_TRUE(ui.tweens->Running().empty());
  EXPECT_EQ(g->transform().localScale(), kHover);
}

// One running tween per reaction: a new one cancels the old, whose completion never runs.
TEST(ScaleReactionTest, ClickDuringHoverCancelsItJumpsToDefaultAndReturnsToDefault) {
  UiWorld ui;
  ScaleRig rig(ui, true, true, true, true);
  rig.reaction->InteractionCall(S::OnPointerEnter);
  const int hover = rig.reaction->tweenIndex();
  // Set by hand because the recorder does not advance tweens; 1.05 lies between the default 1 and
  // the hover value 1.1.
  rig.transform->SetLocalScale({1.05f, 1.05f, 1.05f});  // half-way
  rig.reaction->InteractionCall(S::Click);
  const int click = rig.reaction->tweenIndex();
  EXPECT_TRUE(ui.tweens->Find(hover)->cancelled);
  // The scale goes from 1.05 to 1 at once, before the click tween has made any progress, so a
  // click grows from the default and not from wherever the hover stopped.
  EXPECT_EQ(rig.transform->localScale(), kDefault);
  EXPECT_EQ(std::get<Vector3>(ui.tweens->Find(click)->tween.to), kClick);
  EXPECT_EQ(ui.tweens->Running().size(), 1u);

  ui.tweens->Finish(hover);  // cancelled: nothing happens
  EXPECT_EQ(rig.transform->localScale(), kDefault);
  ui.tweens->Finish(click);  // the click value, then straight back to default
  EXPECT_EQ(rig.transform->localScale(), kDefault);
  EXPECT_TRUE(ui.tweens->Running().empty());

  // A click cancelled by a new state never snaps back to default.
  rig.reaction->InteractionCall(S::Click);
  // The id has to be kept now, since the pointer-down call replaces tweenIndex with that of its
  // own tween.
  const int second = rig.reaction->tweenIndex();
  rig.reaction->InteractionCall(S::OnPointerDown);
  ui.tweens->Finish(second);
  ui.tweens->Finish(rig.reaction->tweenIndex());
  EXPECT_EQ(rig.transform->localScale(), kDown);
}

// Separates the two ways of hiding. ShowOnInit(false) writes the scale directly and respects the
// hide flag; SetShowUI(false) starts a tween to the hide value whether or not the flag is set.
TEST(ScaleReactionTest, HidingAlwaysTweensToHiddenButInitOnlyWithTheFlag) {
  struct Case {
    bool tweenOnHide;
    Vector3 afterInitHidden;
  };
  for (const Case& c : {Case{false, {2, 2, 2}}, Case{true, kHide}}) {
    SCOPED_TRACE(c.tweenOnHide);
    UiWorld ui;
    ScaleRig rig(ui, true, false, false, false, c.tweenOnHide);
    // A scale of 2 is neither the default nor the hide value, so an untouched transform can be
    // told from one that was written. It is set after waking, which could otherwise overwrite it.
    rig.transform->SetLocalScale({2, 2, 2});
    rig.reaction->ShowOnInit(false);
    EXPECT_EQ(rig.transform->localScale(), c.afterInitHidden);
    rig.reaction->SetShowUI(false);
    EXPECT_EQ(std::get<Vector3>(ui.tweens->Last().tween.to), kHide);
    rig.reaction->SetShowUI(true);
    EXPECT_EQ(std::get<Vector3>(ui.tweens->Last().tween.to), kDefault);
    // Two tweens were started, hide and then show, and just one still runs: showing cancels the
    // hide, so the two never pull the scale in opposite directions.
    EXPECT_EQ(ui.tweens->Running().size(), 1u);
  }
}

TEST(ImageReactionTest, ShowingTweensToDefaultColourEvenWithoutTheFlag) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("image");
  g->AddComponent<ElementProperties>();
  auto* image = g->AddComponent<engine::ui::Image>();
  auto* reaction = g->AddComponent<InteractionElementImage>();
  reaction->color.valueDefault = {0.5f, 0.5f, 0.5f, 1.0f};
  g->SetActive(true);
  reaction->SetShowUI(true);
  // The single entry also shows that waking started no tween of its own.
  ASSERT_EQ(ui.tweens->entries.size(), 1u);
  EXPECT_EQ(ui.tweens->Last().tween.property, "color");
  // The tween belongs to the Image whose colour it changes, not to the reaction that asked for it.
  EXPECT_EQ(ui.tweens->Last().tween.owner, image);
  reaction->InteractionCall(S::Default);  // only this one tests the flag
  EXPECT_EQ(ui.tweens->entries.size(), 1u);
  // Differs from the scale reaction, which starts nothing for a press without flags: here the
  // press falls back to the default colour without asking for the default flag.
  reaction->InteractionCall(S::OnPointerDown);
  EXPECT_EQ(ui.tweens->entries.size(), 2u);
  ui.tweens->FinishAll();
  EXPECT_EQ(image->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Initial hiding sets the group's alpha immediately, with no tween finished in between, while a
// later hide is animated through a tween on "alpha".
TEST(AlphaReactionTest, ActsOnItsOwnCanvasGroup) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("panel");
  g->AddComponent<ElementProperties>();
  auto* group = g->AddComponent<engine::ui::CanvasGroup>();
  auto* reaction = g->AddComponent<InteractionElementAlpha>();
  reaction->alpha.tweenOnHide = true;
  reaction->alpha.valueOnHide = 0.0f;
  g->SetActive(true);
  reaction->ShowOnInit(false);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  reaction->SetShowUI(false);
  EXPECT_EQ(ui.tweens->Last().tween.property, "alpha");
}

// One Custom call starts a tween for each ticked property, here scale and position. The way back
// depends on scale_TweenDefault, which brings the position back as well as the scale.
TEST(CustomElementAnimationTest, CustomPoseAndBackOnDefault) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("pose");
  g->AddComponent<ElementProperties>();
  auto* pose = g->AddComponent<CustomElementAnimation>();
  pose->tweenScale = true;
  pose->tween_Scale = kClick;
  pose->tweenPosition = true;
  pose->tween_Position = {10, 20, 0};
  g->SetActive(true);
  pose->InteractionCall(S::Custom);
  EXPECT_EQ(ui.tweens->Running().size(), 2u);
  pose->InteractionCall(S::Default);  // scale_TweenDefault off: nothing
  EXPECT_EQ(ui.tweens->Running().size(), 2u);
  pose->scale_TweenDefault = true;
  pose->InteractionCall(S::Default);
  // Four tweens have been started by now: two for the pose and two for the return. Finding two
  // running means the pose's pair was cancelled, and the checks below fix their order as position,
  // then scale.
  const auto running = ui.tweens->Running();
  ASSERT_EQ(running.size(), 2u);  // the custom pose's tweens were cancelled
  EXPECT_EQ(running[0]->tween.property, "position");
  EXPECT_EQ(running[1]->tween.property, "scale");
}

// Waking applies the default scale and colour directly, so the two entries counted after the press
// both come from the press.
TEST(OrvanUIElementTest, PlaysScaleAndColourWithoutDelayAndLogsThePress) {
  UiWorld ui;
  engine::CaptureSink sink;
  engine::GameObject* g = ui.Authored("old");
  auto* image = g->AddComponent<engine::ui::Image>();
  auto* element = g->AddComponent<ImageElement>();
  element->scale.tweenDefault = true;
  element->scale.valueDefault = {2, 2, 2};
  element->scale.tweenOnPointerDown = true;
  element->color.tweenDefault = true;
  element->color.valueDefault = {1, 0, 0, 1};
  // A non-zero delay is needed here; with zero, the check that the tweens ignore it would prove
  // nothing.
  element->tweenDelay = 0.5f;
  g->SetActive(true);
  EXPECT_EQ(g->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(image->color, engine::Color(1, 0, 0, 1));
  element->PlayTweenUIInteractionTween(S::OnPointerDown);
  EXPECT_TRUE(sink.Contains("scale_TweenOnPointerDown"));
  ASSERT_EQ(ui.tweens->entries.size(), 2u);  // scale to pressed, colour back to default
  for (const auto& e : ui.tweens->entries) EXPECT_FLOAT_EQ(e.tween.settings.delay, 0.0f);
}

// With offValueIsMidWay, on and off play the same pulse: jump to scale_On, go to scale_Off and
// come back once. The off value is then a turning point, not a resting scale.
TEST(ToggleElementsTest, ScaleMidWayPulsesAndEveryKindKeepsOneTween) {
  UiWorld ui;
  engine::GameObject* g = ui.Authored("toggle");
  g->AddComponent<ElementProperties>();
  auto* scale = g->AddComponent<ToggleElementScale>();
  scale->offValueIsMidWay = true;
  scale->scale_On = {1, 1, 1};
  scale->scale_Off = {0.5f, 0.5f, 0.5f};
  auto* color = g->AddComponent<ToggleElementColor>();
  g->AddComponent<engine::ui::Image>();
  g->SetActive(true);

  for (bool on : {true, false}) {
    // Starts each pass away from both values, so reading 1 straight after the call proves the
    // jump; the second pass would otherwise find 1 left over from the first.
    g->transform().SetLocalScale({3, 3, 3});
    if (on) scale->ToggleOn(); else scale->ToggleOff();
    EXPECT_EQ(g->transform().localScale(), Vector3(1, 1, 1));
    const auto* tween = ui.tweens->Find(scale->scaleTween);
    EXPECT_TRUE(tween->tween.settings.pingPongOnce);
    EXPECT_EQ(std::get<Vector3>(tween->tween.to), Vector3(0.5f, 0.5f, 0.5f));
  }
  color->ToggleOn();
  const int first = color->colorTween;
  color->ToggleOff();
  EXPECT_TRUE(ui.tweens->Find(first)->cancelled);
  // No colours were assigned to this element, so its off target is still (0, 0, 0, 0).
  EXPECT_EQ(std::get<engine::Color>(ui.tweens->Find(color->colorTween)->tween.to), engine::Color(0, 0, 0, 0));
}

// Builds a controller that declares the parameters the button reaction uses. Its single state has
// no transitions, so tests look at parameter values and not at state changes.
std::shared_ptr<const engine::animation::AnimatorController> ButtonController() {
  std::string error;
  auto controller = engine::animation::AnimatorController::Load(
      R"({"parameters": [{"name": "showButton", "type": "bool"}, {"name": "isSelected", "type": "bool"},
          {"name": "isInteractable", "type": "bool"}, {"name": "hover", "type": "bool"},
          {"name": "Click", "type": "trigger"}, {"name": "pointerDown", "type": "bool"},
          {"name": "isUnlocked", "type": "bool"}],
          "states": [{"name": "Idle"}]})",
      error);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns one. A failed load therefore reports its error text and still returns
  // null.
  EXPECT_TRUE(controller) << error;
  return controller;
}

// Follows the button's state into the animator, then switches the object off and on to see that
// the reaction keeps its own state and does not depend on the animator to hold it.
TEST(ButtonAnimatorTest, WritesParametersAndReappliesThemWhenEnabled) {
  UiWorld ui;
  engine::CaptureSink sink;
  engine::GameObject* g = ui.Authored("button");
  auto* engineButton = g->AddComponent<engine::ui::Button>();
  auto* button = g->AddComponent<OrvanUIButton>();
  auto* animator = g->AddComponent<engine::animation::Animator>();
  animator->SetController(ButtonController());
  auto* reaction = g->AddComponent<ButtonUnlockable>();
  reaction->animator = animator;
  reaction->btn = button;
  g->SetActive(true);
  ui.driver.Step();

  EXPECT_TRUE(animator->GetBool("showButton"));
  EXPECT_TRUE(animator->GetBool("isUnlocked"));
  EXPECT_TRUE(sink.Contains("IsInteractableTrue"));
  engine::ui::PointerEventData data;
  button->OnPointerEnter(data);
  EXPECT_TRUE(animator->GetBool("hover"));
  button->OnPointerExit(data);
  EXPECT_FALSE(animator->GetBool("hover"));
  engineButton->onClick.Invoke();  // the engine button's click sets the trigger too
  EXPECT_TRUE(animator->GetBool("Click"));

  reaction->SetIsUnlocked(false);
  button->SetShowUI(false);
  EXPECT_FALSE(animator->GetBool("showButton"));
  g->SetActive(false);  // the animator drops its parameters...
  g->SetActive(true);   // ...and the reaction writes them again
  EXPECT_FALSE(animator->GetBool("showButton"));
  EXPECT_FALSE(animator->GetBool("isUnlocked"));
  // The one parameter expected to be true after re-enabling. The two false values could also come
  // from parameters that were merely dropped, so this is the check that shows a rewrite.
  EXPECT_TRUE(animator->GetBool("isInteractable"));
}

TEST(ToggleAnimatorTest, FollowsTheToggleValueAndItsClicks) {
  UiWorld ui;
  std::string error;
  auto controller = engine::animation::AnimatorController::Load(
      R"({"parameters": [{"name": "show", "type": "bool"}, {"name": "isSelected", "type": "bool"},
          {"name": "isInteractable", "type": "bool"}, {"name": "hover", "type": "bool"},
          {"name": "isOn", "type": "bool"}, {"name": "Selected", "type": "trigger"},
          {"name": "pointerDown", "type": "bool"}],
          "states": [{"name": "Idle"}]})",
      error);
  ASSERT_TRUE(controller) << error;
  engine::GameObject* g = ui.Authored("toggle");
  auto* engineToggle = g->AddComponent<engine::ui::Toggle>();
  // Set before waking and without a notification, so no change event carries the value; the
  // reaction has to read it from the toggle itself.
  engineToggle->SetIsOnWithoutNotify(true);
  auto* toggle = g->AddComponent<OrvanUIToggle>();
  auto* animator = g->AddComponent<engine::animation::Animator>();
  animator->SetController(controller);
  auto* reaction = g->AddComponent<ToggleAnimator>();
  reaction->animator = animator;
  reaction->toggle = toggle;
  g->SetActive(true);
  ui.driver.Step();
  EXPECT_TRUE(animator->GetBool("isOn"));  // the current value at the first frame
  EXPECT_TRUE(animator->GetBool("show"));
  engineToggle->SetIsOn(false);
  EXPECT_FALSE(animator->GetBool("isOn"));

  reaction->InteractionCall(S::OnPointerEnter);
  EXPECT_TRUE(animator->GetBool("hover"));
  toggle->onInteractiveUIClicked.Invoke(toggle);
  EXPECT_TRUE(animator->GetBool("Selected"));
  // Clears the trigger set by the first click. Without this, the last check would see the old
  // trigger and could not tell whether the disabled reaction had reacted.
  animator->ResetTrigger("Selected");
  reaction->SetEnabled(false);  // no longer follows the clicks
  toggle->onInteractiveUIClicked.Invoke(toggle);
  EXPECT_FALSE(animator->GetBool("Selected"));
}

}  // namespace
}  // namespace orvan
