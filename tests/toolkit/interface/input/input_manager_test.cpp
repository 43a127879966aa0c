/*
 * Checks the input manager through its static interface: device detection, control families, taps,
 * fingers, input prevention and icon tokens. Most tests attach devices to the scripted backend,
 * wake a manager and step the fake clock, then compare recorded events with an exact list, so
 * extra events fail as surely as lost ones. Input queued between two steps is handled within one
 * frame. Subscriptions are usually made after the first steps, or the log is cleared, to keep
 * start-up noise out of the expectations.
 */
#include "toolkit/interface/input/input_manager.h"

#include <tuple>

#include "platform/engine/base/log.h"
#include "tests/toolkit/interface/input/input_manager_fixture.h"
#include "toolkit/interface/input/icon_sets.h"

namespace orvan {
namespace {

using engine::Vector2;
using engine::input::DeviceClass;
using engine::input::DeviceId;

// The statics must answer without an instance. A failed touch lookup also overwrites its output:
// position starts at 1,1 and has to come back as zero, so callers cannot rely on their old value
// surviving.
TEST_F(InputManagerTest, WithoutAManagerEverythingIsNeutral) {
  EXPECT_EQ(InputManager::Instance(), nullptr);
  EXPECT_EQ(InputManager::CurrentDeviceType(), DeviceType::All);
  EXPECT_EQ(InputManager::CurrentControlType(), ControlType::Disabled);
  EXPECT_EQ(InputManager::CurrentDevice(), nullptr);
  EXPECT_EQ(InputManager::CurrentPointerPosition(), Vector2::Zero());
  EXPECT_FALSE(InputManager::IsTappedDown());
  EXPECT_FALSE(InputManager::Initiated());
  Vector2 position{1, 1};
  EXPECT_FALSE(InputManager::TryGetTouchPosition(0, position));
  EXPECT_EQ(position, Vector2::Zero());
  SpriteKey sprite;
  EXPECT_FALSE(InputManager::TryGetIcon({}, sprite));
}

// Guards against process-wide state. The inner driver makes its own world current, where the key
// counter starts again at 0 although the outer world has already handed out a key, and an event
// raised there must not reach the outer subscriber.
TEST_F(InputManagerTest, StaticsBelongToTheirWorld) {
  AddManager();
  int key = -1;
  InputManager::AddInputPrevention(key);
  int heard = 0;
  InputManager::onInputTypeChanged->Subscribe([&](DeviceType, ControlType, engine::input::DevicePtr) { ++heard; });
  {
    engine::TestDriver other;  // a second game client in the same process
    EXPECT_EQ(InputManager::Instance(), nullptr);
    EXPECT_FALSE(InputManager::InputIsDisallowed());
    int otherKey = -1;
    InputManager::AddInputPrevention(otherKey);
    EXPECT_EQ(otherKey, 0);
    InputManager::onInputTypeChanged->Invoke(DeviceType::Touch, ControlType::Pointer, nullptr);
  }
  // The inner driver has gone out of scope, so the outer world is current again with its manager
  // and its key intact.
  EXPECT_NE(InputManager::Instance(), nullptr);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(InputManager::RemoveInputPrevention(key));
}

TEST_F(InputManagerTest, DetectionProbesDeviceClassesInThePlatformsOrder) {
  // Bit flags, so one integer describes a set of attached devices; 0 means nothing is attached.
  enum Attach { Mouse = 1, Pad = 2, Touch = 4, Keyboard = 8 };
  struct Case {
    const char* name;
    bool mobile, console;
    int devices;
    DeviceType type;
    ControlType control;
  };
  // The expected probe order is touch, pad, mouse on a phone; pad, touch, mouse on a console; and
  // mouse, pad, touch on a desktop. A lone keyboard matches none of these classes, so the device
  // type stays All while the control type still comes from the device itself.
  const std::vector<Case> cases = {
      {"phone with touch and pad", true, false, Touch | Pad | Mouse, DeviceType::Touch, ControlType::Pointer},
      {"phone with pad and mouse", true, false, Pad | Mouse, DeviceType::Controller, ControlType::GenericGamepad},
      {"phone with mouse only", true, false, Mouse, DeviceType::MouseAndKeyboard, ControlType::Pointer},
      {"console with touch and pad", false, true, Touch | Pad, DeviceType::Controller, ControlType::GenericGamepad},
      {"console with touch and mouse", false, true, Touch | Mouse, DeviceType::Touch, ControlType::Pointer},
      {"desktop with mouse and pad", false, false, Mouse | Pad | Touch, DeviceType::MouseAndKeyboard, ControlType::Pointer},
      {"desktop with pad and touch", false, false, Pad | Touch, DeviceType::Controller, ControlType::GenericGamepad},
      {"desktop with touch only", false, false, Touch, DeviceType::Touch, ControlType::Pointer},
      {"keyboard only: first listed device", false, false, Keyboard, DeviceType::All, ControlType::Keyboard},
      {"nothing attached", false, false, 0, DeviceType::All, ControlType::Disabled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestDriver local;  // a fresh world per case
    engine::input::InputSystem& input = engine::input::WorldInput();
    engine::input::TestInputBackend devices(input);
    input.SetPlatform({c.mobile, c.console, c.mobile});
    // Devices are attached in this fixed order whatever the case says. On a desktop the
    // touchscreen arrives first and the mouse last, yet the mouse must be chosen, which shows that
    // the result does not come from the order of arrival.
    if (c.devices & Keyboard) devices.AddKeyboard();
    if (c.devices & Touch) devices.AddTouchscreen();
    if (c.devices & Pad) devices.AddGamepad("Pad");
    if (c.devices & Mouse) devices.AddMouse();
    local.Step();
    engine::GameObject* object = engine::GameObject::Create("Input");
    object->SetActive(false);
    object->AddComponent<InputManager>()->gameInputAsset = LoadInputAsset(ZORP_SOURCE_DIR "/data", "GameInputControls");
    object->SetActive(true);
    int changes = 0;
    // Subscribed before the manager's first frame, so a change event raised by detection in that
    // frame would be counted.
    InputManager::onInputTypeChanged->Subscribe([&](DeviceType, ControlType, engine::input::DevicePtr) { ++changes; });
    local.Step();
    EXPECT_TRUE(InputManager::Initiated());
    EXPECT_EQ(InputManager::CurrentDeviceType(), c.type);
    EXPECT_EQ(InputManager::CurrentControlType(), c.control);
    EXPECT_EQ(InputManager::CurrentDevice() == nullptr, c.devices == 0);
    EXPECT_EQ(changes, 0);  // detection itself raises nothing
  }
}

// Two tables: the first gives a pad only a display name, the second adds the kind it reports. The
// rules overlap on purpose, so their order is part of what is tested.
TEST_F(InputManagerTest, GamepadFamilyByReportedTypeThenDisplayNameFirstRuleWins) {
  // Matching ignores case, as "XBOX 360 pad" shows. "Steam xbox bridge" contains two known words
  // and must resolve to Xbox, and "Nintendo steam" to Nintendo, so the Steam rule has to come
  // after both. Unknown and empty names fall back to the generic gamepad.
  const std::vector<std::pair<std::string, ControlType>> cases = {
      {"Xbox Wireless Controller", ControlType::XboxController},
      {"XBOX 360 pad", ControlType::XboxController},
      {"Steam xbox bridge", ControlType::XboxController},
      {"DualShock 4", ControlType::PlayStationController},
      {"Sony DualSense", ControlType::PlayStationController},
      {"PlayStation 3 Controller", ControlType::PlayStationController},
      {"Nintendo Switch Pro Controller", ControlType::NintendoSwitchController},
      {"Nintendo steam", ControlType::NintendoSwitchController},
      {"Steam Deck", ControlType::SteamdeckController},
      {"Logitech F310", ControlType::GenericGamepad},
      {"", ControlType::GenericGamepad},
  };
  for (const auto& [name, expected] : cases) {
    const auto pad = std::make_shared<engine::input::Device>(1, engine::input::DeviceDescription{DeviceClass::Gamepad, name});
    EXPECT_EQ(InputManager::GetCurrentControllerType(pad), expected) << name;
  }
  using engine::input::GamepadKind;
  // The family the pad reports comes first; names decide only for pads of no known family.
  const std::vector<std::tuple<std::string, GamepadKind, ControlType>> reported = {
      {"PS4 Controller", GamepadKind::PlayStation4, ControlType::PlayStationController},
      {"PS5 Controller", GamepadKind::PlayStation5, ControlType::PlayStationController},
      {"PS3 Controller", GamepadKind::PlayStation3, ControlType::PlayStationController},
      {"Controller", GamepadKind::Xbox360, ControlType::XboxController},
      {"Steam pad", GamepadKind::XboxOne, ControlType::XboxController},
      {"Pro Controller", GamepadKind::SwitchPro, ControlType::NintendoSwitchController},
      {"Joy-Con (L/R)", GamepadKind::SwitchJoyCon, ControlType::NintendoSwitchController},
      {"Steam Deck", GamepadKind::Virtual, ControlType::SteamdeckController},
      {"PS4 Controller", GamepadKind::Unknown, ControlType::GenericGamepad},
  };
  for (const auto& [name, kind, expected] : reported) {
    const auto pad =
        std::make_shared<engine::input::Device>(1, engine::input::DeviceDescription{DeviceClass::Gamepad, name, kind});
    EXPECT_EQ(InputManager::GetCurrentControllerType(pad), expected) << name;
  }
  // Devices other than gamepads are classified by class, whatever their name, and a null device
  // counts as Disabled.
  const auto make = [](DeviceClass c) { return std::make_shared<engine::input::Device>(1, engine::input::DeviceDescription{c, "x"}); };
  EXPECT_EQ(InputManager::GetCurrentControllerType(make(DeviceClass::Keyboard)), ControlType::Keyboard);
  EXPECT_EQ(InputManager::GetCurrentControllerType(make(DeviceClass::Mouse)), ControlType::Pointer);
  EXPECT_EQ(InputManager::GetCurrentControllerType(make(DeviceClass::Touchscreen)), ControlType::Pointer);
  EXPECT_EQ(InputManager::GetCurrentControllerType(nullptr), ControlType::Disabled);
}

// The phone starts on touch, so the first pad button is a real change. The second button comes
// from the same pad and must add nothing to the list; touching the screen then switches back and
// raises one more event.
TEST_F(InputManagerTest, InputTypeReportsRaiseOnlyOnChange) {
  SetPlatform(true, false);
  const DeviceId screen = backend.AddTouchscreen();
  const DeviceId pad = backend.AddGamepad("Xbox Controller");
  AddManager();
  Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Touch);
  std::vector<std::pair<DeviceType, ControlType>> seen;
  InputManager::onInputTypeChanged->Subscribe([&](DeviceType d, ControlType c, engine::input::DevicePtr) { seen.emplace_back(d, c); });

  backend.Press(pad, "buttonSouth");
  Step();
  backend.Release(pad, "buttonSouth");
  backend.Press(pad, "buttonEast");
  Step();
  EXPECT_EQ(seen, (std::vector<std::pair<DeviceType, ControlType>>{{DeviceType::Controller, ControlType::XboxController}}));
  EXPECT_EQ(InputManager::CurrentDevice()->id(), pad);

  seen.clear();
  backend.TouchDown(screen, 0, {5, 5});
  Step();
  EXPECT_EQ(seen, (std::vector<std::pair<DeviceType, ControlType>>{{DeviceType::Touch, ControlType::Pointer}}));
}

// The mouse is held back for the first three seconds, so that early mouse activity does not take
// over from the pad that detection chose. The test sends mouse input on both sides of that limit.
TEST_F(InputManagerTest, MouseChangesTheDeviceTypeOnlyAfterThreeSeconds) {
  SetPlatform(false, true);  // console: the pad is found first
  backend.AddGamepad("Pad");
  const DeviceId mouse = backend.AddMouse();
  AddManager();
  Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);
  backend.Press(mouse, "leftButton");
  // Four frames of 0.25 s, then six more, make 2.5 s on top of the first short step: still below
  // the limit, so neither the click nor the movement may switch the type. Three further frames
  // bring it to 3.25 s.
  driver.StepFrames(4, 0.25f);
  backend.Release(mouse, "leftButton");
  backend.MoveMouse(mouse, {3, 4});
  driver.StepFrames(6, 0.25f);
  EXPECT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);
  driver.StepFrames(3, 0.25f);  // past 3 s of scaled time since the first frame
  // Waiting alone changes nothing here; a fresh press after the limit is what reports the mouse.
  backend.Press(mouse, "leftButton");
  Step();
  EXPECT_EQ(InputManager::CurrentDeviceType(), DeviceType::MouseAndKeyboard);
  EXPECT_EQ(InputManager::CurrentControlType(), ControlType::Pointer);
}

// A touch can also match the pointer binding of the Mouse action, so the same gesture may arrive
// by two routes. The type must follow the device that sent it, or a finger would be taken for a
// mouse.
TEST_F(InputManagerTest, ATouchscreenAlwaysReportsTouchEvenThroughTheMouseAction) {
  SetPlatform(true, false);
  const DeviceId screen = backend.AddTouchscreen();
  const DeviceId pad = backend.AddGamepad("Pad");
  AddManager();
  Step();
  // Fourteen frames of 0.25 s make 3.5 s, past the three-second limit on the mouse.
  driver.StepFrames(14, 0.25f);  // the Mouse action (with its "*/{Point}" binding) is attached now
  // Moves the current type away from Touch first; otherwise the finger would cause no change and
  // the list below would stay empty.
  backend.Press(pad, "buttonNorth");
  Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);
  std::vector<DeviceType> seen;
  InputManager::onInputTypeChanged->Subscribe([&](DeviceType d, ControlType, engine::input::DevicePtr) { seen.push_back(d); });
  backend.TouchDown(screen, 0, {10, 10});
  backend.TouchMove(screen, 0, {30, 10});
  Step();
  backend.TouchUp(screen, 0, {30, 10});
  Step();
  // Down, drag and lift together give exactly one change, with no MouseAndKeyboard entry before or
  // after it.
  EXPECT_EQ(seen, std::vector<DeviceType>{DeviceType::Touch});
  EXPECT_EQ(InputManager::CurrentDeviceType(), DeviceType::Touch);
}

// Arrival and removal are handled differently: a new device runs detection again and may take over
// without being used, while a removal is reported but does not pick a replacement.
TEST_F(InputManagerTest, DeviceArrivalAndRemoval) {
  const DeviceId pad = backend.AddGamepad("DualSense");
  AddManager();
  Step();
  ASSERT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);
  std::vector<std::string> seen;
  InputManager::onInputTypeChanged->Subscribe([&](DeviceType d, ControlType, engine::input::DevicePtr) { seen.push_back(std::string("changed ") + DeviceTypeName(d)); });
  InputManager::onInputTypeRemoved->Subscribe([&](DeviceType d, ControlType c, engine::input::DevicePtr) {
    seen.push_back(std::string("removed ") + DeviceTypeName(d) + " " + ControlTypeName(c));
  });
  backend.AddMouse();  // desktop: the mouse wins detection
  Step();
  EXPECT_EQ(seen, Lines{"changed MouseAndKeyboard"});
  // Makes the pad current again, so that the removal below concerns the device in use.
  backend.Press(pad, "start");
  Step();
  seen.clear();
  backend.Remove(pad);
  Step();
  // The removal event carries the family the pad had, which must still be known once the device is
  // gone. No "changed" line follows although a mouse is attached.
  EXPECT_EQ(seen, Lines{"removed Controller PlayStationController"});
  EXPECT_EQ(InputManager::CurrentDeviceType(), DeviceType::Controller);  // kept as it was
}

// A press ends in one of two ways: released within the tap time it gives "up", held too long it
// gives "end". The first half traces a short tap that moves from 40,50 to 45,50, the second a long
// hold.
TEST_F(InputManagerTest, TapPressAndReleaseOnTheMouse) {
  const DeviceId mouse = backend.AddMouse();
  AddManager();
  MetaLog log;
  log.Follow(*InputManager::onStartTap, "start");
  log.Follow(*InputManager::onEndTap, "end");
  log.Follow(*InputManager::onTapUp, "up");
  log.Follow(*InputManager::onStartTapPosition, "position");
  Step();
  backend.MoveMouse(mouse, {40, 50});
  Step();
  // Drops whatever the hover movement logged, leaving the press as the start of the trace.
  log.Take();
  backend.Press(mouse, "leftButton");
  Step();
  EXPECT_TRUE(InputManager::IsTappedDown());
  backend.MoveMouse(mouse, {45, 50});
  Step();
  backend.Release(mouse, "leftButton");
  Step();
  // The start reports where the button went down and the release where it came up. The absence of
  // an "end" line shows that the tap was not cancelled.
  EXPECT_EQ(log.Take(), (Lines{"start -1 40,50", "position -1 45,50", "up -1 45,50"}));
  EXPECT_FALSE(InputManager::IsTappedDown());

  backend.Press(mouse, "leftButton");
  Step();
  // The hold is now one default step plus 0.25 s. "end" comes while the button is still down,
  // which is why no "up" appears.
  Step(0.25f);  // held past the tap time: the tap is cancelled
  EXPECT_EQ(log.Take(), (Lines{"start -1 45,50", "end -1 45,50"}));
}

// The mouse moves once but two frames pass, and both report 7,8: the event is driven by the frame
// and not by movement.
TEST_F(InputManagerTest, PositionEveryFrameForPointerDeviceTypes) {
  const DeviceId mouse = backend.AddMouse();
  AddManager();
  MetaLog log;
  log.Follow(*InputManager::onPosition, "at");
  backend.MoveMouse(mouse, {7, 8});
  Step();
  Step();
  EXPECT_EQ(log.Take(), (Lines{"at -1 7,8", "at -1 7,8"}));
}

// Both fingers land in one frame, and finger 1 also moves in it, so start and move must both
// survive in queue order instead of merging into a final position. Finger 0 lifts first, and
// finger 1 must keep its index and state.
TEST_F(InputManagerTest, FingersAreTrackedByIndex) {
  SetPlatform(true, false);
  const DeviceId screen = backend.AddTouchscreen();
  AddManager();
  MetaLog log;
  log.Follow(*InputManager::onTouchStart, "start");
  log.Follow(*InputManager::onTouchMove, "move");
  log.Follow(*InputManager::onTouchEnd, "end");
  Step();
  backend.TouchDown(screen, 0, {1, 1});
  backend.TouchDown(screen, 1, {2, 2});
  backend.TouchMove(screen, 1, {3, 3});
  Step();
  Vector2 position;
  EXPECT_TRUE(InputManager::TryGetTouchPosition(1, position));
  EXPECT_EQ(position, Vector2(3, 3));
  backend.TouchUp(screen, 0, {1, 1});
  Step();
  backend.TouchUp(screen, 1, {4, 4});
  Step();
  EXPECT_FALSE(InputManager::IsTappedDown());
  EXPECT_EQ(log.Take(), (Lines{"start touch 0 1,1", "start touch 1 2,2", "move touch 1 3,3", "end touch 0 1,1", "end touch 1 4,4"}));
  // A lifted finger is no longer tracked, so asking for it fails.
  EXPECT_FALSE(InputManager::TryGetTouchPosition(1, position));
}

// Input stays blocked while at least one key is held. Keys count up from 0 and a removed number is
// not handed out again: after 0 and 1 are returned the next key is 2, so a stale copy of an old
// key cannot release somebody else's block.
TEST_F(InputManagerTest, DisallowKeys) {
  int a = -1, b = -1, c = -1;
  InputManager::AddInputPrevention(a);
  InputManager::AddInputPrevention(b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(InputManager::InputIsDisallowed());
  EXPECT_TRUE(InputManager::RemoveInputPrevention(a));
  EXPECT_TRUE(InputManager::InputIsDisallowed());
  EXPECT_FALSE(InputManager::RemoveInputPrevention(a));
  EXPECT_EQ(a, 0);  // the caller's variable keeps its value
  EXPECT_TRUE(InputManager::RemoveInputPrevention(b));
  EXPECT_FALSE(InputManager::InputIsDisallowed());
  InputManager::AddInputPrevention(c);
  EXPECT_EQ(c, 2);  // never reused
  InputManager::RemoveAllDisallowedInput();
  EXPECT_FALSE(InputManager::HasInputPrevention(c));
  EXPECT_FALSE(InputManager::InputIsDisallowed());
}

// A key added in mid-gesture must not leave a finger stuck. Finger 0 was down before the key and
// still gets its end; finger 1 lands during the block, is not tracked, and ends silently.
TEST_F(InputManagerTest, DisallowingSuppressesEventsButALiftedTrackedFingerIsStillDelivered) {
  SetPlatform(true, false);
  const DeviceId screen = backend.AddTouchscreen();
  AddManager();
  MetaLog log;
  // Six events share one label, so any suppressed event that slips through shows up. onTouchEnd is
  // followed a second time under its own name, which is why one lift gives two lines, in
  // subscription order.
  for (auto* e : {&*InputManager::onTouchStart, &*InputManager::onTouchMove, &*InputManager::onTouchEnd,
                  &*InputManager::onStartTap, &*InputManager::onTapUp, &*InputManager::onPosition})
    log.Follow(*e, "event");
  log.Follow(*InputManager::onTouchEnd, "end");
  Step();
  backend.TouchDown(screen, 0, {1, 1});
  Step();
  log.Take();

  int key = -1;
  InputManager::AddInputPrevention(key);
  backend.TouchDown(screen, 1, {2, 2});  // not tracked while disallowed
  backend.TouchMove(screen, 0, {5, 5});
  Step();
  backend.TouchUp(screen, 1, {2, 2});
  backend.TouchUp(screen, 0, {6, 6});  // tracked before the key: still delivered
  Step();
  // The move to 5,5 is missing while the lift at 6,6 arrives, so the block holds back movement but
  // not the closing event of a tracked finger.
  EXPECT_EQ(log.Take(), (Lines{"event touch 0 6,6", "end touch 0 6,6"}));
  EXPECT_FALSE(InputManager::IsTappedDown());

  // Destroying the manager gives back every key.
  engine::Object::DestroyImmediate(&InputManager::Instance()->gameObject());
  EXPECT_FALSE(InputManager::InputIsDisallowed());
}

// Managers share one asset, so callbacks left behind by an old manager would fire beside the new
// ones and double the count. Both replacement and disable/enable must detach them.
TEST_F(InputManagerTest, AReloadedManagerHandlesEachTapOnce) {
  const DeviceId mouse = backend.AddMouse();
  InputManager* first = AddManager();
  Step();
  int taps = 0;
  InputManager::onStartTap->Subscribe([&](const InputMeta&) { ++taps; });
  // The persistent scene reloads: a new manager over the same asset replaces the old one.
  engine::Object::Destroy(&first->gameObject());
  // Destroy is deferred, so a frame has to pass for the old manager to go before the new one
  // wakes.
  Step();
  AddManager();
  Step();
  backend.Press(mouse, "leftButton");
  Step();
  EXPECT_EQ(taps, 1);

  // Disabled: no callbacks; enabled again: exactly one set back.
  InputManager::Instance()->SetEnabled(false);
  backend.Release(mouse, "leftButton");
  Step();
  InputManager::Instance()->SetEnabled(true);
  backend.Press(mouse, "leftButton");
  Step();
  // One tap from before plus one now. A second set of callbacks attached on enabling would have
  // made it three.
  EXPECT_EQ(taps, 2);
}

// Tokens of the form {action_Name} become sprite tags from the icon set of the current control
// type. The result tells whether at least one icon was inserted, not whether the text changed.
TEST_F(InputManagerTest, TokenRewrite) {
  auto keyboard = std::make_shared<KeyboardIconSet>();
  // Jump is listed twice by name and the first entry, key_space, is used. Fire_2 shows that an
  // action name may itself contain an underscore.
  keyboard->richTextIcons = {{"Jump", {}, "key_space"}, {"Jump", {}, "key_other"}, {"Fire_2", {}, "key_f"}};
  backend.AddKeyboard();
  AddManager([&](InputManager& m) { m.controlIcons = {keyboard, std::make_shared<PointerIconSet>()}; });
  Step();
  ASSERT_EQ(InputManager::CurrentControlType(), ControlType::Keyboard);  // the first listed device
  struct Case {
    std::string raw;
    std::string processed;
    bool result;
  };
  // A well-formed token with an unknown name is removed, so "only {action_Unknown}" becomes "only
  // " and still returns false. An empty name, a hyphen or a missing brace makes it no token, and
  // the text stays. In the nested case the inner token is replaced and the outer opening is left
  // as plain text.
  const std::vector<Case> cases = {
      {"no tokens here", "no tokens here", false},
      {"Press {action_Jump} to jump", "Press <sprite name=key_space> to jump", true},
      {"{action_Fire_2}{action_Jump}", "<sprite name=key_f><sprite name=key_space>", true},
      {"{action_Unknown} then {action_Jump}", " then <sprite name=key_space>", true},
      {"only {action_Unknown}", "only ", false},
      {"{action_} and {action-Jump} stay", "{action_} and {action-Jump} stay", false},
      {"{action_{action_Jump}}", "{action_<sprite name=key_space>}", true},
      {"{action_Jump", "{action_Jump", false},
      // Long tokens once overflowed the stack.
      {"{action_" + std::string(20000, 'a') + "}", "", false},
      {"{action_" + std::string(20000, 'a'), "{action_" + std::string(20000, 'a'), false},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(InputManager::TryProcessActions(c.raw, out), c.result) << c.raw;
    EXPECT_EQ(out, c.processed) << c.raw;
  }
}

// Configuration errors are logged as the manager wakes, inside AddManager(), so the capture sink
// has to exist before that call.
TEST_F(InputManagerTest, IconSetConfigurationErrorsStopTheWakingStep) {
  auto pad = std::make_shared<ControllerIconSet>();
  pad->_gamepadType = ControlType::XboxController;
  pad->richTextIcons = {{"", {asset, "Tools/TapPress"}, "a"}, {"", {asset, "Tools/TapPress"}, "b"}};
  auto pointer = std::make_shared<PointerIconSet>();
  engine::CaptureSink log;
  InputManager* manager = AddManager([&](InputManager& m) { m.controlIcons = {pad, pointer}; });
  EXPECT_TRUE(log.Contains("lists the action TapPress twice"));
  // The faulty pad set comes first, and the valid pointer set after it is not added either: the
  // error ends the building of the map.
  EXPECT_TRUE(manager->iconMap().empty());

  log.Clear();
  InputManager* second = AddManager([&](InputManager& m) { m.controlIcons = {pointer, std::make_shared<PointerIconSet>()}; });
  EXPECT_TRUE(log.Contains("two icon sets draw Pointer"));
  // The first pointer set was stored before the second one clashed with it, so one entry remains.
  EXPECT_EQ(second->iconMap().size(), 1u);
}

TEST_F(InputManagerTest, AnAssetWithoutToolsStopsTheEnablingStep) {
  engine::CaptureSink log;
  // Runs after the helper assigned the normal asset and replaces it with null, which is reported
  // in the same way as an asset that lacks the map. Later frames must cope with the missing
  // actions.
  AddManager([](InputManager& m) { m.gameInputAsset = nullptr; });
  EXPECT_TRUE(log.Contains("has no action map Tools"));
  EXPECT_NO_THROW(Step());
}

// The asset has no Tools/Keyboard action. That is a legal state, so waking and the first frame
// must log neither an error nor a warning.
TEST_F(InputManagerTest, KeyboardLookupFindsNoneWithoutAnError) {
  engine::CaptureSink log;
  AddManager();
  Step();
  EXPECT_EQ(asset->FindAction("Tools/Keyboard"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace orvan
