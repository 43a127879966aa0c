/*
 * Exercises the interactive controls by sending pointer, key, text and wheel input to an event
 * system and checking values, notifications, selection and tint. The fixture makes one event
 * system per test and places controls by screen point with y up, so a test can click a control at
 * the point where it was put. Most input takes effect within the call, and a frame is stepped only
 * where a change is due to show later. Steps inside a test build on each other: selection, focus
 * and values left by one check are the starting point of the next, so reordering them changes the
 * expected results.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// GoogleTest builds a fresh fixture for each test, so no selection or control carries over from
// one test to another.
class Controls : public ::testing::Test, public UiFixture {
 protected:
  // The base classes are constructed before this body runs, so whatever UiFixture sets up is in
  // place when the event system is created.
  Controls() { events = GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  // A control of the given type on a 100 x 50 image centred at a screen point.
  template <class T>
  T* Add(const std::string& name, Vector2 center, RectTransform* parent = nullptr) {
    RectTransform* rt = AddRect(name, {100, 50}, parent);
    // Anchored positions are relative to the parent, so its centre is subtracted. Without a
    // parent, the canvas centre is taken as 500, 500: a control asked for at 700, 520 gets the
    // anchored position 200, 20. This relies on the rect being anchored at its parent's centre.
    const Vector2 parentCenter = parent ? Vector2(parent->position()) : Vector2{500, 500};
    rt->SetAnchoredPosition(center - parentCenter);
    Image* image = rt->gameObject().AddComponent<Image>();
    T* control = rt->gameObject().AddComponent<T>();
    // The control tints this image, which is how tests can read its visual state back from the
    // image's colour.
    control->targetGraphic = Ref<Graphic>(image);
    return control;
  }
  // Press and release at the same point, with no move between them and no frame stepped. The press
  // also selects a selectable control, which later Submit and key calls depend on.
  void Click(Vector2 at) {
    events->PointerDown(-1, at);
    events->PointerUp(-1, at);
  }

  EventSystem* events = nullptr;
};

TEST_F(Controls, ButtonClicksAndSubmitsOnlyWhileInteractable) {
  Button* button = Add<Button>("button", {500, 500});
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  Click({500, 500});
  EXPECT_EQ(clicks, 1);
  events->Submit();  // the click selected it
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(false);
  // The button is tried both ways while disabled; the count must stay at the 2 reached before.
  Click({500, 500});
  events->Submit();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(Controls, TintFollowsACanvasGroupTurningInteractableOffAndOn) {
  RectTransform* holder = AddRect("holder", {300, 300});
  CanvasGroup* group = holder->gameObject().AddComponent<CanvasGroup>();
  Button* button = Add<Button>("button", {500, 500}, holder);
  Image* image = button->gameObject().GetComponent<Image>();
  // The colour taken as normal is read after one frame, so it is compared with later colours that
  // have also been through a frame.
  driver.Step();
  const Color normal = image->color;
  // Setting the flag on the group makes no call on the button, so a frame is stepped before the
  // button's tint is checked.
  group->interactable = false;
  driver.Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  EXPECT_FALSE(image->color == normal) << "the disabled tint shows";
  group->interactable = true;
  driver.Step();
  EXPECT_TRUE(image->color == normal) << "and goes again when the group allows interaction";
}

TEST_F(Controls, VisualStatesFollowPointerAndSelection) {
  Button* button = Add<Button>("button", {500, 500});
  Image* image = button->gameObject().GetComponent<Image>();
  struct Step {
    const char* name;
    std::function<void()> act;
    SelectionState state;
  };
  // One running sequence, not independent cases. Release gives Selected although the pointer is
  // still over the button, so selection outranks hover. Leaving keeps it Selected, and because the
  // pointer is already away, deselecting falls back to Normal and not to Highlighted.
  const std::vector<Step> steps = {
      {"start", [] {}, SelectionState::Normal},
      {"hover", [&] { events->PointerMove(-1, {500, 500}); }, SelectionState::Highlighted},
      {"press", [&] { events->PointerDown(-1, {500, 500}); }, SelectionState::Pressed},
      {"release", [&] { events->PointerUp(-1, {500, 500}); }, SelectionState::Selected},
      {"leave", [&] { events->PointerMove(-1, {0, 0}); }, SelectionState::Selected},
      {"deselect", [&] { events->SetSelectedGameObject(nullptr); }, SelectionState::Normal},
      {"disable", [&] { button->SetInteractable(false); }, SelectionState::Disabled},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(button->currentSelectionState(), step.state) << step.name;
    // No frame is stepped between the action and this check, so the tint has to be applied at
    // once, without a fade.
    EXPECT_EQ(image->color, button->colors.For(step.state)) << step.name;
  }
}

TEST_F(Controls, CanvasGroupsMultiplyAlphaAndInteractableDownTheTree) {
  RectTransform* outer = AddRect("outer", {400, 400});
  RectTransform* inner = AddRect("inner", {300, 300}, outer);
  Button* button = Add<Button>("button", {500, 500}, inner);
  struct Case {
    const char* name;
    float outerAlpha, innerAlpha;
    bool outerInteractable, innerInteractable, innerIgnoresParents;
    float alpha;
    bool interactable;
  };
  // Alpha is a product down the tree (0.5 x 0.5 = 0.25), while interactable needs every group to
  // agree. In the last case the inner group cuts off its parents for both: 0.8 stays 0.8 and not
  // 0.4, and the outer group's false is not seen.
  const std::vector<Case> cases = {
      {"defaults", 1, 1, true, true, false, 1, true},
      {"alphas multiply", 0.5f, 0.5f, true, true, false, 0.25f, true},
      {"outer not interactable", 1, 1, false, true, false, 1, false},
      {"inner not interactable", 1, 1, true, false, false, 1, false},
      {"inner ignores its parents", 0.5f, 0.8f, false, true, true, 0.8f, true},
  };
  CanvasGroup* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  CanvasGroup* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    // The same two groups serve all cases, so every setting is written each time; one left out
    // would leak in from the case before.
    outerGroup->alpha = c.outerAlpha;
    innerGroup->alpha = c.innerAlpha;
    outerGroup->interactable = c.outerInteractable;
    innerGroup->interactable = c.innerInteractable;
    innerGroup->ignoreParentGroups = c.innerIgnoresParents;
    const GroupState state = EffectiveGroupState(button->gameObject());
    EXPECT_FLOAT_EQ(state.alpha, c.alpha) << c.name;
    EXPECT_EQ(state.interactable, c.interactable) << c.name;
    // The button's own interactable flag is never touched here, so its answer has to equal that of
    // the groups.
    EXPECT_EQ(button->IsInteractable(), c.interactable) << c.name;
  }
}

// The groups above an object are looked up once per hierarchy change; every change of the groups
// around it shows at the next ask.
TEST_F(Controls, GroupsAddedRemovedOrLeftBehindShowAtOnce) {
  RectTransform* outer = AddRect("outer", {400, 400});
  RectTransform* inner = AddRect("inner", {300, 300}, outer);
  Button* button = Add<Button>("button", {500, 500}, inner);
  // Asked before there is a group, so that a lookup remembered from now would give a wrong answer
  // in the next check if it were not renewed.
  EXPECT_TRUE(button->IsInteractable());
  CanvasGroup* group = outer->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable()) << "a group added above";
  // The group's interactable flag stays false from here on; only its being enabled, its place
  // above the button and its existence change the answer.
  group->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable()) << "a disabled group";
  group->SetEnabled(true);
  button->gameObject().SetParent(nullptr);
  EXPECT_TRUE(button->IsInteractable()) << "moved out from under the group";
  button->gameObject().SetParent(&inner->gameObject());
  EXPECT_FALSE(button->IsInteractable()) << "moved back under it";
  Object::DestroyImmediate(group);
  EXPECT_TRUE(button->IsInteractable()) << "the group destroyed";
}

// Candidates need not be exactly in line: right sits 20 pixels above the centre and up 20 pixels
// to the left of it, and both must still be found.
TEST_F(Controls, NavigationMovesTheSelectionByGeometry) {
  // A plus sign of buttons around a centre, and one far right.
  Button* center = Add<Button>("center", {500, 500});
  Button* left = Add<Button>("left", {300, 500});
  Button* right = Add<Button>("right", {700, 520});
  Button* up = Add<Button>("up", {480, 700});
  Button* down = Add<Button>("down", {500, 300});
  Button* farRight = Add<Button>("farRight", {900, 500});
  struct Case {
    Button* from;
    MoveDirection direction;
    Button* to;
  };
  const std::vector<Case> cases = {
      {center, MoveDirection::Left, left},   {center, MoveDirection::Right, right},
      {center, MoveDirection::Up, up},       {center, MoveDirection::Down, down},
      {right, MoveDirection::Right, farRight}, {left, MoveDirection::Left, left},  // nothing further: stays
  };
  for (const Case& c : cases) {
    events->SetSelectedGameObject(&c.from->gameObject());
    events->Move(c.direction);
    EXPECT_EQ(events->currentSelectedGameObject(), &c.to->gameObject())
        << c.from->gameObject().name() << " " << static_cast<int>(c.direction);
  }
  // Not interactable and inactive controls are skipped; explicit navigation wins.
  left->SetInteractable(false);
  events->SetSelectedGameObject(&center->gameObject());
  events->Move(MoveDirection::Left);
  // With left out of play the selection stays put. The button above, though its centre is 20
  // pixels further left, must not count as a leftward neighbour.
  EXPECT_EQ(events->currentSelectedGameObject(), &center->gameObject());
  center->navigation.mode = Navigation::Mode::Explicit;
  // The link points left to a button that lies on the right, a result geometry could not give, so
  // reaching it proves the explicit link was used.
  center->navigation.left = Ref<Selectable>(farRight);
  events->Move(MoveDirection::Left);
  EXPECT_EQ(events->currentSelectedGameObject(), &farRight->gameObject());
  // With nothing selected a move picks the first selected object.
  events->SetSelectedGameObject(nullptr);
  events->firstSelectedGameObject = Ref<GameObject>(&down->gameObject());
  // The direction plays no part when nothing is selected: moving up lands on the button at the
  // bottom because it is the first selected object.
  events->Move(MoveDirection::Up);
  EXPECT_EQ(events->currentSelectedGameObject(), &down->gameObject());
  EXPECT_EQ(Selectable::FirstActiveIn(*canvasObject), center);
}

TEST_F(Controls, ToggleGroupsAndSetWithoutNotify) {
  ToggleGroup* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* a = Add<Toggle>("a", {300, 500});
  Toggle* b = Add<Toggle>("b", {700, 500});
  std::vector<std::string> changes;
  a->onValueChanged.Subscribe([&](bool on) { changes.push_back(std::string("a=") + (on ? "on" : "off")); });
  b->onValueChanged.Subscribe([&](bool on) { changes.push_back(std::string("b=") + (on ? "on" : "off")); });
  // Turned on before joining the group and without a notification, so the log starts empty and the
  // first entries come from the click on the other toggle.
  a->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  a->SetGroup(group);
  b->SetGroup(group);
  Click({700, 500});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  // The order matters: the toggle losing its place reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"a=off", "b=on"}));
  Click({700, 500});  // the last one on in a group stays on
  EXPECT_TRUE(b->isOn());
  group->allowSwitchOff = true;
  Click({700, 500});
  EXPECT_FALSE(b->isOn());
}

TEST_F(Controls, SliderClampsRoundsStepsAndSetsWithoutNotify) {
  Slider* slider = Add<Slider>("slider", {500, 500});
  std::vector<float> values;
  slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  slider->SetRange(0, 10);
  slider->SetValue(20);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValueWithoutNotify(3.3f);
  EXPECT_FLOAT_EQ(slider->value(), 3.3f);
  // Turning whole numbers on rounds the value already held, 3.3 to 3, without waiting for the next
  // set.
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->value(), 0);
  // Drops the notifications from the setup above, so the list holds just the three moves below,
  // which start from 0.
  values.clear();
  // Keyboard or pad steps along its axis: one unit for whole numbers.
  slider->Select();
  events->Move(MoveDirection::Right);
  events->Move(MoveDirection::Right);
  events->Move(MoveDirection::Left);
  EXPECT_EQ(values, (std::vector<float>{1, 2, 1}));
  // Pressing at three quarters of its width.
  events->PointerDown(-1, {525, 500});
  // The slider is 100 wide around x 500, so it spans 450 to 550. A press at 525 is (525 - 450) /
  // 100 = 0.75 of the way, or 7.5 in the range 0 to 10.
  EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds to 8
  events->PointerUp(-1, {525, 500});
}

TEST_F(Controls, DropdownOpensChoosesAndSetsWithoutNotify) {
  Dropdown* dropdown = Add<Dropdown>("dropdown", {500, 700});
  GameObject* caption = GameObject::Create<RectTransform>("Label", &dropdown->transform());
  // The caption is attached before the options are added, so adding them fills it with the first
  // option.
  dropdown->captionText = Ref<Text>(caption->AddComponent<Text>());
  dropdown->AddOptions({"Low", "Medium", "High"});
  std::vector<int> chosen;
  dropdown->onValueChanged.Subscribe([&](int v) { chosen.push_back(v); });
  EXPECT_EQ(dropdown->captionText->text(), "Low");
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(dropdown->captionText->text(), "High");
  EXPECT_TRUE(chosen.empty());
  // An index past the end is clamped to the last option. The value is already 2, so nothing
  // changes and no notification goes out; the later check that just 1 was chosen depends on that.
  dropdown->SetValue(99);
  EXPECT_EQ(dropdown->value(), 2);

  Click({500, 700});
  ASSERT_TRUE(dropdown->isExpanded());
  const std::vector<Selectable*> items = dropdown->ListItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(events->currentSelectedGameObject(), &items[2]->gameObject());  // the current option
  // The list opens below the dropdown: the second item is 25 + 30 + 15 pixels under its centre.
  Click({500, 700 - 25 - 30 - 15});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(dropdown->captionText->text(), "Medium");
  driver.Step();  // the closed list is gone at the end of the frame
  dropdown->Select();
  // Submitting on the selected dropdown opens the list just as a click does.
  events->Submit();
  EXPECT_TRUE(dropdown->isExpanded());
  // A press anywhere else closes the list without choosing.
  Click({100, 100});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(Controls, InputFieldFiltersLimitsAndSubmits) {
  InputField* field = Add<InputField>("field", {500, 500});
  GameObject* label = GameObject::Create<RectTransform>("Text", &field->transform());
  field->textComponent = Ref<Text>(label->AddComponent<Text>());
  bool textInputOn = false;
  // Records when the field asks for text input to be switched on or off, which must go along with
  // its focus.
  field->textInputSwitch = [&](bool on) { textInputOn = on; };
  std::vector<std::string> submitted;
  field->onSubmit.Subscribe([&](const std::string& t) { submitted.push_back(t); });

  struct Case {
    const char* name;
    InputField::ContentType type;
    int limit;
    std::string typed;
    std::string expected;
  };
  // In the limit case each character takes two bytes, so 8 bytes are typed and 6 remain: three
  // characters, not three bytes. The integer case keeps a minus sign at the start only, and the
  // decimal case keeps the first point and drops the second.
  const std::vector<Case> cases = {
      {"standard", InputField::ContentType::Standard, 0, "Hi <b>you</b>", "Hi <b>you</b>"},
      {"limit counts characters", InputField::ContentType::Standard, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"control characters and newlines dropped", InputField::ContentType::Standard, 0, "a\nb\tc\x7f", "abc"},
      {"integer", InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123"},
      {"decimal", InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
      {"alphanumeric", InputField::ContentType::Alphanumeric, 0, "ab_1 2!", "ab12"},
      {"invalid utf-8 becomes the replacement character", InputField::ContentType::Standard, 0, "a\xFF", "a\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->SetTextWithoutNotify("");
    Click({500, 500});
    EXPECT_TRUE(field->isFocused()) << c.name;
    EXPECT_TRUE(textInputOn) << c.name;
    events->TextInput(c.typed);
    EXPECT_EQ(field->text(), c.expected) << c.name;
    events->KeyDown(EditKey::Return);
    EXPECT_FALSE(field->isFocused()) << c.name;
    EXPECT_FALSE(textInputOn) << c.name;
    // Clears the selection so that the click of the next case begins a new edit from an unselected
    // field.
    events->SetSelectedGameObject(nullptr);
  }
  // Return submits once per case, whatever the content type.
  EXPECT_EQ(submitted.size(), cases.size());
  // The label shows markup as typed.
  EXPECT_FALSE(field->textComponent->richText);

  field->contentType = InputField::ContentType::Standard;
  field->characterLimit = 0;
  field->SetText("abc");
  field->ActivateInputField();
  events->SetSelectedGameObject(&field->gameObject());
  // Editing starts with the caret at the end, after c. Left puts it between b and c, Backspace
  // removes b, and X goes in at the same place, giving aXc.
  events->KeyDown(EditKey::Left);
  events->KeyDown(EditKey::Backspace);
  events->TextInput("X");
  EXPECT_EQ(field->text(), "aXc");
  events->KeyDown(EditKey::Escape);  // cancel restores the text from the start of the edit
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(Controls, ScrollViewMovesByWheelDragAndNormalisedPosition) {
  RectTransform* view = AddRect("view", {200, 200});
  ScrollRect* scroll = view->gameObject().AddComponent<ScrollRect>();
  // The content has no graphic of its own, so the image on the view gives the pointer something to
  // land on.
  view->gameObject().AddComponent<Image>();
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = AddRect("content", {200, 1000}, view);
  // Anchors and pivot at the top edge make the anchored y equal to the distance scrolled down. The
  // width stretches with the view, so the size delta is 0 there, while the height is the full
  // 1000. The scrollable range is 1000 - 200 = 800.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1000});
  content->SetAnchoredPosition({0, 0});
  scroll->content = Ref<RectTransform>(content);
  scroll->horizontal = false;
  Scrollbar* bar = Add<Scrollbar>("bar", {650, 500});
  scroll->SetVerticalScrollbar(bar);

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
  events->Scroll({500, 500}, {0, -2});  // wheel down 2 steps of 20 pixels
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40);
  // The normalised position runs from 1 at the top to 0 at the bottom, so 40 of 800 pixels down
  // gives 0.95. The bar must follow it.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 40.0f / 800.0f, 1e-5f);
  EXPECT_NEAR(bar->value(), scroll->verticalNormalizedPosition(), 1e-5f);
  EXPECT_FLOAT_EQ(bar->size(), 0.2f);  // the viewport shows 200 of 1000 pixels
  events->Scroll({500, 500}, {0, 10});  // past the top: clamped
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
  // The link also works from bar to content: 0.5 of the 800 pixel range puts the content at 400,
  // where the drag below starts.
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);

  // Dragging up by 100 pixels shows what is below.
  events->PointerDown(-1, {500, 450});
  // The drag is split into two moves of 50 pixels. Both count in full from the point of the press,
  // taking the content from 400 to 500.
  events->PointerMove(-1, {500, 500});
  events->PointerMove(-1, {500, 550});
  EXPECT_TRUE(scroll->isDragging());
  events->PointerUp(-1, {500, 550});
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500);
}

}  // namespace
}  // namespace engine::ui
