/*
 * Drives the input components through a simulated device backend and a stepped frame clock: a test
 * adds devices, presses keys or moves a finger, steps one or more frames, and then checks what the
 * components reported. Device changes reach the components through the input manager, which tracks
 * the device type in use. The tests cover device filters, input prevention keys, one-shot
 * listeners, button prompts, swipes and icon sets. Input queued on the backend takes effect with
 * the next step, so the order of calls and steps is part of each case.
 */
#include "toolkit/interface/input/input_components.h"

#include "platform/engine/base/log.h"
#include "tests/toolkit/interface/input/input_manager_fixture.h"
#include "toolkit/interface/input/icon_sets.h"
#include "toolkit/interface/input/input_prompts.h"
#include "toolkit/interface/input/swipe_input.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orvan {
namespace {

using engine::Vector2;
using engine::input::DeviceId;

// Accepts a fixed set of device kinds; records nothing.
struct Filter final : iGameInputType {
  // The inherited hasCorrectInputType() compares this mask with the manager's current device type.
  DeviceType accepted;
  explicit Filter(DeviceType a) : accepted(a) {}
  DeviceType SpecifiedDeviceType() const override { return accepted; }
  ControlType SpecifiedControlType() const override { return ControlType::Disabled; }
  void InputDeviceHasChanged(DeviceType, ControlType, engine::input::DevicePtr) override {}
};

// The first argument must contain every bit of the second; a mere overlap isn't enough, as Touch
// against Controller and Touch together shows. None and an empty list ask for nothing and
// therefore match.
TEST(InputToolsTest, HasFlag) {
  EXPECT_TRUE(InputTools::HasFlag(DeviceType::Controller | DeviceType::Touch, DeviceType::Touch));
  EXPECT_FALSE(InputTools::HasFlag(DeviceType::Touch, DeviceType::Controller | DeviceType::Touch));
  EXPECT_TRUE(InputTools::HasFlag(DeviceType::Touch, DeviceType::None));
  EXPECT_TRUE(InputTools::HasAllFlags(DeviceType::Touch, {}));
  EXPECT_FALSE(InputTools::HasAllFlags(DeviceType::Touch, {DeviceType::Touch, DeviceType::Controller}));
}

TEST_F(InputManagerTest, HasCorrectInputTypeFollowsTheCurrentDeviceType) {
  struct Case {
    const char* situation;
    std::function<void()> arrange;
    DeviceType accepted;
    bool expected;
  };
  // Without a manager the current type is All.
  EXPECT_TRUE(Filter(DeviceType::All).hasCorrectInputType());
  // The current type has to fit entirely within the accepted mask. All is wider than Touch and
  // Controller together, so this filter fails.
  EXPECT_FALSE(Filter(DeviceType::Touch | DeviceType::Controller).hasCorrectInputType());

  const DeviceId pad = backend.AddGamepad("Pad");
  const DeviceId mouse = backend.AddMouse();
  AddManager();
  Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::MouseAndKeyboard);
  EXPECT_FALSE(Filter(DeviceType::Touch | DeviceType::Controller).hasCorrectInputType());
  EXPECT_TRUE(Filter(DeviceType::MouseAndKeyboard).hasCorrectInputType());
  // A connected pad doesn't take over by itself; using it makes it the current device.
  backend.Press(pad, "buttonSouth");
  Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);
  EXPECT_TRUE(Filter(DeviceType::Touch | DeviceType::Controller).hasCorrectInputType());
  EXPECT_FALSE(Filter(DeviceType::MouseAndKeyboard).hasCorrectInputType());
  EXPECT_TRUE(Filter(DeviceType::All).hasCorrectInputType());
  (void)mouse;
}

// The starting state is reported once as well, not just later changes. Touch counts as current
// although a pad is attached, until the pad is pressed.
TEST_F(InputManagerTest, OnInputChangedOnAPhone) {
  SetPlatform(true, false);
  backend.AddTouchscreen();
  const DeviceId pad = backend.AddGamepad("Pad");
  Step();  // attached before the scene starts, as on a real phone
  AddManager();
  Lines seen;
  AddComponent<OnInputChanged>([&](OnInputChanged& c) {
    c.allowedDeviceType = DeviceType::Touch;
    c.onCorrectInput.Subscribe([&] { seen.push_back("correct"); });
    c.onInCorrectInput.Subscribe([&] { seen.push_back("incorrect"); });
  });
  Step();
  EXPECT_EQ(seen, Lines{"correct"});
  backend.Press(pad, "buttonWest");
  Step();
  EXPECT_EQ(seen, (Lines{"correct", "incorrect"}));
}

TEST_F(InputManagerTest, OnCurrentInputRemovedLogsAndFires) {
  const DeviceId pad = backend.AddGamepad("Pad");
  AddManager();
  int fired = 0;
  AddComponent<OnCurrentInputRemoved>([&](OnCurrentInputRemoved& c) { c.onCurrentDeviceRemoved.Subscribe([&] { ++fired; }); });
  Step();
  // Opened after the set-up step, so that the exact comparison below sees just what the removal
  // logs.
  engine::CaptureSink log;
  backend.Remove(pad);
  Step();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"removed"});
}

// Input stays blocked while at least one key is held. A second DisableInput() gives up the old key
// and takes a new one, so a component can't leave a key behind, and disabling the component
// releases the key it holds.
TEST_F(InputManagerTest, DisableOrvanInputHoldsOneKey) {
  AddManager();
  int other = -1;
  InputManager::AddInputPrevention(other);
  auto* disabler = AddComponent<DisableOrvanInput>();
  disabler->DisableInput();
  const int first = disabler->disableInputID;
  disabler->DisableInput();
  EXPECT_FALSE(InputManager::HasInputPrevention(first));
  EXPECT_TRUE(InputManager::HasInputPrevention(disabler->disableInputID));
  disabler->SetEnabled(false);
  EXPECT_FALSE(InputManager::HasInputPrevention(disabler->disableInputID));
  EXPECT_TRUE(InputManager::InputIsDisallowed());  // the other key is still held
  CheckInputCondition condition;
  EXPECT_FALSE(condition.conditionMet());
  InputManager::RemoveInputPrevention(other);
  EXPECT_TRUE(condition.conditionMet());

  auto* onStart = AddComponent<DisableOrvanInput>([](DisableOrvanInput& d) { d.disableInputOnStart = true; });
  // The flag acts when the component starts in the next step, not when it is added.
  EXPECT_FALSE(InputManager::InputIsDisallowed());
  Step();
  EXPECT_TRUE(InputManager::InputIsDisallowed());
  onStart->EnableInput();
  EXPECT_FALSE(InputManager::InputIsDisallowed());
}

// A key that is already down must not trigger a listener that has just appeared. Listening begins
// after the key is let go, and the next press fires it once.
TEST_F(InputManagerTest, InputListenerWaitsForAHeldActionToBeLetGo) {
  auto settings = LoadInputAsset(ZORP_SOURCE_DIR "/data", "SettingsInputControls");
  const DeviceId keyboard = backend.AddKeyboard();
  backend.Press(keyboard, "enter");  // held over from the previous screen
  Step();
  int fired = 0;
  auto* listener = AddComponent<InputListener>([&](InputListener& l) {
    l.listenForInputOnStart = true;
    l.m_ActionsReference = {settings, "UI/Submit"};
    l.onInputStart.Subscribe([&] { ++fired; });
  });
  driver.StepFrames(5);
  EXPECT_FALSE(listener->listeningForEvents());
  EXPECT_FALSE(settings->GetAction("UI/Submit").enabled());  // the shared action is untouched
  backend.Release(keyboard, "enter");
  // Gives the listener time to see the release and begin listening before the key goes down again.
  driver.StepFrames(2);
  EXPECT_TRUE(listener->listeningForEvents());
  backend.Press(keyboard, "enter");
  Step();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(listener->listeningForEvents());  // removed itself after the first perform
  backend.Release(keyboard, "enter");
  Step();
  backend.Press(keyboard, "enter");
  Step();
  EXPECT_EQ(fired, 1);
}

TEST_F(InputManagerTest, InputListenerDestroysItsObjectAfterTheDelay) {
  auto settings = LoadInputAsset(ZORP_SOURCE_DIR "/data", "SettingsInputControls");
  const DeviceId keyboard = backend.AddKeyboard();
  int fired = 0;
  auto* listener = AddComponent<InputListener>([&](InputListener& l) {
    l.listenForInputOnStart = true;
    l.destroyOnInputComplete = true;
    l.destroyDelay = 1.0f;
    l.m_ActionsReference = {settings, "UI/Cancel"};
    l.onInputStart.Subscribe([&] { ++fired; });
  });
  // The listener pointer dangles once its object is destroyed; this reference turns false instead,
  // so the end of the test asks it.
  engine::Ref<engine::GameObject> object(&listener->gameObject());
  driver.StepFrames(2);
  backend.Press(keyboard, "escape");
  Step();
  // A second press without a step in between, during the delay, must not fire again.
  backend.Release(keyboard, "escape");
  backend.Press(keyboard, "escape");
  // The two frame counts bracket the one-second delay at the driver's default frame time: the
  // object is still there after these 30 and gone after 40 more.
  driver.StepFrames(30);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(object);
  driver.StepFrames(40);
  EXPECT_FALSE(object);
}

// A listener without an action logs the problem and stays idle, even though it was told to listen
// on start.
TEST_F(InputManagerTest, InputListenerWithoutAnActionIsAConfigurationError) {
  engine::CaptureSink log;
  auto* listener = AddComponent<InputListener>([](InputListener& l) { l.listenForInputOnStart = true; });
  driver.StepFrames(3);
  EXPECT_TRUE(log.Contains("has no input action"));
  EXPECT_FALSE(listener->listeningForEvents());
}

// Returns one glyph for every action: "glyph_" and the control type.
struct GlyphMap final : IActionMap {
  void Init() override {}
  // The action plays no part in the key, so in these tests a different glyph means a different
  // control type.
  SpriteKey GetIcon(IconMap&, ControlType c, const InputActionReference&) override {
    return std::string("glyph_") + ControlTypeName(c);
  }
};

TEST_F(InputManagerTest, PromptsKeepTheirSpriteWithoutAGlyph) {
  const DeviceId pad = backend.AddGamepad("Xbox pad");
  backend.AddMouse();
  // This map has been given no icons, so the lookup finds nothing for the pad and the prompt must
  // leave the authored sprite in place.
  AddManager([](InputManager& m) { m._actionMap = std::make_shared<ActionMap>(); });
  auto* image = engine::GameObject::Create<engine::ui::RectTransform>("Icon")->AddComponent<engine::ui::Image>();
  image->sprite = "authored";
  AddComponent<UIImageInputPrompt>([&](UIImageInputPrompt& p) {
    p.icon = image;
    p.actionReference = {asset, "Tools/TapPress"};
  });
  Step();
  backend.Press(pad, "buttonSouth");
  Step();
  EXPECT_EQ(image->sprite, "authored");
  EXPECT_FALSE(ActionMap::IsSupportedGamepad(ControlType::Pointer));
  EXPECT_TRUE(ActionMap::IsSupportedGamepad(ControlType::SteamdeckController));
}

TEST_F(InputManagerTest, PromptsFollowTheControlTypeWhenTheMapHasGlyphs) {
  engine::render::SpriteAtlas atlas;
  // Just the Xbox glyph is in the atlas, which separates the two prompts: the UI image stores the
  // key as text and accepts "glyph_Pointer", while the sprite renderer needs a sprite from the
  // atlas and keeps what it had.
  atlas.Add({"glyph_XboxController", engine::render::Image(4, 4)});
  engine::render::RenderWorld::Current().sprites.SetAtlas(std::move(atlas));
  const DeviceId pad = backend.AddGamepad("Xbox pad");
  backend.AddMouse();
  Step();
  AddManager([](InputManager& m) { m._actionMap = std::make_shared<GlyphMap>(); });
  auto* image = engine::GameObject::Create<engine::ui::RectTransform>("Icon")->AddComponent<engine::ui::Image>();
  auto* renderer = engine::GameObject::Create("Glyph")->AddComponent<engine::render::SpriteRenderer>();
  auto* uiPrompt = AddComponent<UIImageInputPrompt>([&](UIImageInputPrompt& p) {
    p.icon = image;
    p.actionReference = {asset, "Tools/TapPress"};
  });
  AddComponent<UIInputPrompt>([&](UIInputPrompt& p) {
    p.icon = renderer;
    p.actionReference = {asset, "Tools/TapPress"};
  });
  Step();
  EXPECT_EQ(image->sprite, "glyph_Pointer");
  EXPECT_EQ(renderer->sprite, nullptr);  // the atlas has no pointer glyph: kept
  backend.Press(pad, "buttonSouth");
  Step();
  EXPECT_EQ(image->sprite, "glyph_XboxController");
  ASSERT_NE(renderer->sprite, nullptr);
  EXPECT_EQ(renderer->sprite->key, "glyph_XboxController");
  // Overwritten by hand to prove that SetActionName() refreshes the icon at once, without a step.
  image->sprite = "changed";
  uiPrompt->SetActionName({asset, "Tools/TapUp"});
  EXPECT_EQ(image->sprite, "glyph_XboxController");
}

// Sets up a phone with a touchscreen and an active swipe component. Every callback adds a line to
// seen, so a test can compare both which events fired and their order.
class SwipeTest : public InputManagerTest {
 protected:
  DeviceId screen = 0;
  SwipeInput* swipe = nullptr;
  Lines seen;

  void SetUp() override {
    SetPlatform(true, false);
    screen = backend.AddTouchscreen();
    AddManager();
    swipe = AddComponent<SwipeInput>([&](SwipeInput& s) {
      s.autoEnable = true;
      s.inputSwipeDirection.Subscribe([&](SwipeDirection d) { seen.push_back("dir " + std::to_string(int(d))); });
      s.swipeAll.Subscribe([&] { seen.push_back("all"); });
      s.swipeUp.Subscribe([&] { seen.push_back("up"); });
      s.swipeRight.Subscribe([&] { seen.push_back("right"); });
      s.swipeDown.Subscribe([&] { seen.push_back("down"); });
      s.swipeLeft.Subscribe([&] { seen.push_back("left"); });
      s.OnInputEnd.Subscribe([&] { seen.push_back("end"); });
    });
    // The component has to start before the first touch, or it would not be subscribed yet.
    Step();
  }
};

// The longer axis picks the direction and its sign the side. A move of (-120, 30) is mainly
// horizontal and negative, so it is left, reported as 3; (10, 90) is up, as y grows upwards. At
// (60, 60) neither axis is longer, so there is no swipe although the distance is enough.
TEST_F(SwipeTest, DirectionByDominantAxisPastTheThresholds) {
  // A lifted finger ends the gesture twice: as a touch end and as the pointer's tap release.
  struct Case {
    Vector2 move;
    float holdSeconds;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {{200, 0}, 0.6f, {"dir 1", "all", "right", "end", "end"}},
      {{-120, 30}, 0.6f, {"dir 3", "all", "left", "end", "end"}},
      {{10, 90}, 0.6f, {"dir 0", "all", "up", "end", "end"}},
      {{-5, -60}, 0.6f, {"dir 2", "all", "down", "end", "end"}},
      {{40, 0}, 0.6f, {"end", "end"}},   // not longer than 50 px
      {{50, 0}, 0.6f, {"end", "end"}},   // exactly 50 px is not longer
      {{60, 60}, 0.6f, {"end", "end"}},  // exactly diagonal
      {{200, 0}, 0.3f, {"end", "end"}},  // lifted before 0.5 s
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.move.x) + "," + std::to_string(c.move.y) + " held " + std::to_string(c.holdSeconds));
    seen.clear();
    backend.TouchDown(screen, 0, {300, 300});
    Step();
    backend.TouchMove(screen, 0, Vector2{300, 300} + c.move);
    // The finger is held over several frames because the swipe is recognised during the hold,
    // before the lift; its lines therefore come ahead of the two ends.
    for (float t = 0; t < c.holdSeconds; t += 0.1f) Step(0.1f);
    backend.TouchUp(screen, 0, Vector2{300, 300} + c.move);
    Step();
    EXPECT_EQ(seen, c.expected);
  }
}

// After three frames 0.3 s have passed, short of the 0.5 s minimum; after six it is 0.6 s and the
// swipe is reported with the finger still down. Another 200 px in the same touch adds nothing.
TEST_F(SwipeTest, FiresOnceAfterTheMinimumTimeEvenIfTheFingerKeepsMoving) {
  backend.TouchDown(screen, 0, {100, 100});
  Step();
  backend.TouchMove(screen, 0, {300, 100});  // 200 px right within 0.3 s: not yet
  driver.StepFrames(3, 0.1f);
  EXPECT_TRUE(seen.empty());
  driver.StepFrames(3, 0.1f);
  EXPECT_EQ(seen, (Lines{"dir 1", "all", "right"}));
  backend.TouchMove(screen, 0, {500, 100});
  driver.StepFrames(3, 0.1f);
  EXPECT_EQ(seen.size(), 3u);
}

// Being over the UI postpones the swipe rather than cancelling it. The finger has been held for
// 0.7 s by the time the query turns false, so the next step reports it without further movement.
TEST_F(SwipeTest, NotReportedWhileThePointerIsOverUi) {
  bool overUi = true;
  system.SetPointerOverUiQuery([&] { return overUi; });
  backend.TouchDown(screen, 0, {100, 100});
  backend.TouchMove(screen, 0, {100, 300});
  driver.StepFrames(7, 0.1f);
  EXPECT_TRUE(seen.empty());
  overUi = false;
  Step();
  EXPECT_EQ(seen, (Lines{"dir 0", "all", "up"}));
}

TEST_F(SwipeTest, DisablingAlwaysUnsubscribes) {
  // The component is active at this point, so disabling it must unsubscribe even though the flag
  // is now off. Enabling it again doesn't reactivate it without the flag; that takes Activate().
  swipe->autoEnable = false;  // activated by hand from now on
  swipe->SetEnabled(false);
  EXPECT_FALSE(swipe->activated());
  swipe->SetEnabled(true);
  EXPECT_FALSE(swipe->activated());
  swipe->Activate();
  swipe->SetEnabled(false);
  EXPECT_FALSE(swipe->activated());
  // A full swipe, 300 px held for 0.7 s and then lifted, which would otherwise report a direction
  // and two ends.
  backend.TouchDown(screen, 0, {100, 100});
  backend.TouchMove(screen, 0, {400, 100});
  driver.StepFrames(7, 0.1f);
  backend.TouchUp(screen, 0, {400, 100});
  Step();
  EXPECT_TRUE(seen.empty());
}

TEST_F(InputManagerTest, IconSetTextMaps) {
  auto keyboard = std::make_shared<KeyboardIconSet>();
  // With duplicate names the first entry wins, in both tables.
  keyboard->richTextIcons = {{"Jump", {}, "first"}, {"Jump", {}, "second"}};
  keyboard->keyCodes = {{"space", "glyph_a"}, {"space", "glyph_b"}};
  EXPECT_TRUE(keyboard->Init());
  EXPECT_EQ(keyboard->richTextInputIcons().at("Jump"), "first");
  EXPECT_EQ(keyboard->keyCodeIcons().at("space"), "glyph_a");
  auto pad = std::make_shared<ControllerIconSet>();
  pad->_gamepadType = ControlType::PlayStationController;
  // A controller set takes its key from the action, not from the written name: "Tools/TapUp" is
  // filed under "TapUp". The keyboard set above uses the name.
  pad->richTextIcons = {{"ignored", {asset, "Tools/TapUp"}, "cross"}};
  EXPECT_TRUE(pad->Init());
  EXPECT_EQ(pad->richTextInputIcons().at("TapUp"), "cross");
  EXPECT_EQ(pad->controlType(), ControlType::PlayStationController);
}

}  // namespace
}  // namespace orvan
