/*
 * Checks the input system itself: its device list, the notions of most recent device and current
 * pointer, finger tracking, text input, and how it treats events that make no sense. The backend
 * queues events, and nothing shows in the system until Step runs an update, so tests look at state
 * before and after that call. Queue order is kept within one update, and several tests depend on
 * it. Where a test needs action callbacks it uses the Recorder from the fixture.
 */
#include "platform/input/input_system.h"

#include "tests/platform/input/input_fixture.h"

namespace engine::input {
namespace {

class InputSystemTest : public InputTest {};

TEST_F(InputSystemTest, MostRecentDeviceOfEachClassAndCurrentPointer) {
  EXPECT_EQ(system->MostRecent(DeviceClass::Gamepad), nullptr);
  EXPECT_EQ(system->CurrentPointer(), nullptr);
  const DeviceId padA = backend.AddGamepad("A");
  const DeviceId padB = backend.AddGamepad("B");
  const DeviceId mouse = backend.AddMouse();
  const DeviceId screen = backend.AddTouchscreen();
  Step();
  // With no use yet, arrival counts: B came after A, and the touchscreen after the mouse. Later
  // input from a device outranks arrival order, so a button on A or a mouse move changes the
  // answer.
  EXPECT_EQ(system->MostRecent(DeviceClass::Gamepad)->id(), padB);  // arrived last
  EXPECT_EQ(system->CurrentPointer()->id(), screen);
  backend.Press(padA, "buttonNorth");
  backend.MoveMouse(mouse, {5, 6});
  Step();
  EXPECT_EQ(system->MostRecent(DeviceClass::Gamepad)->id(), padA);  // used last
  EXPECT_EQ(system->CurrentPointer()->id(), mouse);
  EXPECT_EQ(system->CurrentPointer()->PointerPosition(), Vector2(5, 6));
  backend.TouchDown(screen, 0, {1, 2});
  Step();
  EXPECT_EQ(system->CurrentPointer()->id(), screen);
  EXPECT_TRUE(system->CurrentPointer()->PointerPressed());
}

TEST_F(InputSystemTest, AddedAndRemovedNotificationsAndTheRemovedDeviceStaysReadable) {
  std::vector<std::pair<std::string, DeviceChange>> seen;
  system->onDeviceChange.Subscribe([&](const DevicePtr& d, DeviceChange change) { seen.emplace_back(d->displayName(), change); });
  const DeviceId pad = backend.AddGamepad("Pro Controller", GamepadKind::SwitchPro);
  EXPECT_TRUE(seen.empty());  // attached at the next update
  Step();
  // The shared pointer taken here keeps the device object alive after removal. That is what allows
  // the later checks on its name and connected state, even though FindDevice no longer knows the
  // id.
  const DevicePtr device = system->FindDevice(pad);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->gamepadKind(), GamepadKind::SwitchPro);
  backend.Remove(pad);
  backend.Remove(pad);  // a second removal finds nothing
  Step();
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, DeviceChange>>{{"Pro Controller", DeviceChange::Added},
                                                                      {"Pro Controller", DeviceChange::Removed}}));
  EXPECT_FALSE(device->connected());
  EXPECT_EQ(device->displayName(), "Pro Controller");
  EXPECT_EQ(system->FindDevice(pad), nullptr);
}

TEST_F(InputSystemTest, RemovingADeviceLetsGoOfWhatItHeld) {
  auto asset = Actions(R"J([{"name":"Move","type":"Value","bindings":[{"path":"<Gamepad>/leftStick"}]}])J");
  Recorder r;
  r.Attach(asset->GetAction("Move"));
  const DeviceId pad = backend.AddGamepad("Pad");
  asset->GetAction("Move").Enable();
  backend.Set(pad, "leftStick", Vector2{1, 0});
  Step();
  // Discards the lines of the push, so the next check sees just what the removal causes.
  r.Take();
  // No stick event is sent. Removal itself has to bring the control back to zero, which a Value
  // action reports as a performed zero followed by a cancel; otherwise the action would stay stuck
  // at (1, 0).
  backend.Remove(pad);
  Step();
  EXPECT_EQ(r.Take(), (Lines{"performed 0.00,0.00", "canceled 0.00,0.00"}));
}

TEST_F(InputSystemTest, FingerTrackingReportsDownMoveUpOnlyWhileEnabled) {
  Lines seen;
  // The returned lambda holds seen by reference, so that list must outlive the updates. Just the
  // index and the whole-number x are written down.
  const auto record = [&](const char* what) {
    return [&seen, what](const Finger& f) {
      seen.push_back(std::string(what) + " " + std::to_string(f.index) + " " + std::to_string(int(f.screenPosition.x)));
    };
  };
  system->onFingerDown.Subscribe(record("down"));
  system->onFingerMove.Subscribe(record("move"));
  system->onFingerUp.Subscribe(record("up"));
  const DeviceId screen = backend.AddTouchscreen();
  // The finger goes down with tracking off. It is not reported, but the device still records it,
  // which is why the move after enabling is accepted without a "down" line.
  backend.TouchDown(screen, 0, {10, 0});
  Step();
  EXPECT_TRUE(seen.empty());

  system->EnableTouchTracking();
  backend.TouchMove(screen, 0, {11, 0});
  backend.TouchDown(screen, 1, {20, 0});
  // The next four events contradict the known finger state or the range of fingers, and must
  // neither report nor change anything. Finger 1 thus stays at x 20 and appears once in the
  // result.
  backend.TouchUp(screen, 3, {0, 0});      // never went down: dropped
  backend.TouchMove(screen, 4, {0, 0});    // never went down: dropped
  backend.TouchDown(screen, 1, {21, 0});   // already down: dropped
  backend.TouchDown(screen, 12, {0, 0});   // out of range: dropped
  backend.TouchUp(screen, 0, {12, 0});
  Step();
  EXPECT_EQ(seen, (Lines{"move 0 11", "down 1 20", "up 0 12"}));
  const DevicePtr device = system->FindDevice(screen);
  EXPECT_EQ(device->primaryTouch(), -1);  // finger 1 came second: it does not become primary
  EXPECT_FALSE(device->PointerPressed());
  // With no primary finger left, the pointer keeps the last position of finger 0, the one it was
  // lifted at.
  EXPECT_EQ(device->PointerPosition(), Vector2(12, 0));

  system->DisableTouchTracking();
  seen.clear();
  backend.TouchUp(screen, 1, {22, 0});
  Step();
  EXPECT_TRUE(seen.empty());
}

TEST_F(InputSystemTest, UntrustedEventsForUnknownDevicesOrControlsAreIgnored) {
  const DeviceId keyboard = backend.AddKeyboard();
  // Each of these is dropped for a different reason: an unknown device, an unknown control, a
  // finger on a device without any, and a value that is not a number. None may throw, create a
  // device or alter a control.
  backend.Press(999, "w");
  backend.Press(keyboard, "no such key");
  backend.TouchDown(keyboard, 0, {1, 1});  // a keyboard has no fingers
  backend.Set(keyboard, "w", Vector2{std::nanf(""), 0});
  EXPECT_NO_THROW(Step());
  EXPECT_EQ(system->devices().size(), 1u);
  EXPECT_EQ(system->FindDevice(keyboard)->FindControl("w")->value, Vector2::Zero());
}

TEST_F(InputSystemTest, TypedTextIsDeliveredInOrderAndEmptyTextIsDropped) {
  Lines seen;
  system->onTextInput.Subscribe([&](const std::string& t) { seen.push_back(t); });
  system->QueueText("a");
  system->QueueText("");
  // One string of two bytes, which must arrive whole in a single call.
  system->QueueText("\xC3\xA9");
  Step();
  EXPECT_EQ(seen, (Lines{"a", "\xC3\xA9"}));
}

TEST_F(InputSystemTest, MouseDeltaIsPerFrame) {
  auto asset = Actions(R"J([{"name":"Look","type":"Value","bindings":[{"path":"<Mouse>/delta"}]}])J");
  InputAction& look = asset->GetAction("Look");
  const DeviceId mouse = backend.AddMouse();
  look.Enable();
  Step();
  // Moves within one update add up: from (0, 0) to (10, 0) and on to (15, 5) gives (10, 0) + (5,
  // 5) = (15, 5). The next update has no move, so the delta falls back to zero by itself.
  backend.MoveMouse(mouse, {10, 0});
  backend.MoveMouse(mouse, {15, 5});
  Step();
  EXPECT_EQ(look.ReadVector2(), Vector2(15, 5));
  Step();
  EXPECT_EQ(look.ReadVector2(), Vector2::Zero());
}

TEST_F(InputSystemTest, PlatformFlagsAndPointerOverUiHook) {
  EXPECT_FALSE(system->platform().consolePlatform);
  EXPECT_FALSE(system->IsPointerOverUi());
  system->SetPlatform({true, false, true});
  EXPECT_TRUE(system->platform().mobilePlatform);
  EXPECT_TRUE(system->platform().touchSupported);
  bool over = true;
  // The hook is asked on every call and its answer is not stored, so changing the captured flag is
  // enough to change the result.
  system->SetPointerOverUiQuery([&] { return over; });
  EXPECT_TRUE(system->IsPointerOverUi());
  over = false;
  EXPECT_FALSE(system->IsPointerOverUi());
}

}  // namespace
}  // namespace engine::input
