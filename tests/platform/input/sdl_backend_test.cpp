/*
 * Checks that SDL events are turned into devices and control values of the input system. Keyboard,
 * mouse and finger tests build SDL events by hand and pass them to Handle, while the pad test goes
 * through SDL's own queue with PumpEvents. Either way the backend only queues changes, and Step
 * applies them. SDL counts y downwards from the top of the window and the input system upwards
 * from the bottom, so positions are flipped using the height of 100.
 */
#include "platform/input/sdl_backend.h"

#include <cstdio>

#include "tests/platform/input/input_fixture.h"

namespace engine::input {
namespace {

// Runs with SDL's dummy video driver: a hidden window gives touch and mouse a size to flip y in,
// and a virtual joystick stands in for a connected pad.
class SdlBackendTest : public InputTest {
 protected:
  // The hint is set ahead of SDL_Init so that it already holds when the joystick code starts. The
  // backend comes last, as it needs SDL running.
  void SetUp() override {
    // The hidden window never has focus; without this SDL drops pad events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    sdl_ = std::make_unique<SdlInputBackend>(*system);
  }
  // Runs even when SetUp stops at a fatal check, hence the test for a null window. The backend
  // goes first, while SDL is still up for whatever it has to release.
  void TearDown() override {
    sdl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  // PumpEvents moves waiting SDL events into the system's queue, and Step then applies them. In
  // the other order, changes would show up one call late.
  void Pump() {
    sdl_->PumpEvents();
    Step();
  }
  Uint32 WindowId() const { return SDL_GetWindowID(window_); }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlInputBackend> sdl_;
};

TEST_F(SdlBackendTest, KeyboardAndMouseAreAttachedAndDriven) {
  Step();
  const DevicePtr keyboard = system->FindDevice(sdl_->keyboard());
  const DevicePtr mouse = system->FindDevice(sdl_->mouse());
  ASSERT_NE(keyboard, nullptr);
  ASSERT_NE(mouse, nullptr);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  EXPECT_TRUE(sdl_->Handle(key));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = WindowId();
  motion.motion.x = 30;
  motion.motion.y = 10;
  sdl_->Handle(motion);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  sdl_->Handle(click);
  // Uses the left button although the copied click was the right one, so that a copy let through
  // by mistake would show up as leftButton and not hide behind the real press.
  SDL_Event touchCopy = click;  // SDL's mouse copy of a touch is not a mouse press
  touchCopy.button.button = SDL_BUTTON_LEFT;
  touchCopy.button.which = SDL_TOUCH_MOUSEID;
  sdl_->Handle(touchCopy);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "z");
  std::string typed;
  // Subscribing before Step is early enough, since queued text is delivered during the update.
  system->onTextInput.Subscribe([&](const std::string& t) { typed += t; });
  sdl_->Handle(text);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // A false return signals the request to quit. The events queued before it still take effect in
  // the Step below.
  EXPECT_FALSE(sdl_->Handle(quit));
  Step();

  EXPECT_TRUE(keyboard->FindControl("w")->IsPressed());
  EXPECT_EQ(mouse->PointerPosition(), Vector2(30, 90));  // origin bottom-left
  EXPECT_TRUE(mouse->FindControl("rightButton")->IsPressed());
  EXPECT_FALSE(mouse->FindControl("leftButton")->IsPressed());
  EXPECT_EQ(typed, "z");
}

TEST_F(SdlBackendTest, FingersBecomeATouchscreenWithSmallIndices) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 77;
  // SDL's finger ids can be large, so the backend has to map them to small indices; this first
  // finger must become touch0.
  finger.tfinger.fingerId = 123456;
  finger.tfinger.windowID = WindowId();
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  sdl_->Handle(finger);
  Step();
  const DevicePtr screen = system->MostRecent(DeviceClass::Touchscreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(system->platform().touchSupported);
  EXPECT_TRUE(screen->FindControl("touch0/press")->IsPressed());
  // Finger coordinates run from 0 to 1: 0.5 * 200 = 100 across, and 0.25 * 100 = 25 from the top,
  // which is 75 from the bottom.
  EXPECT_EQ(screen->PointerPosition(), Vector2(100, 75));
  // The same event is reused, ids included, so the release matches the finger that went down.
  finger.type = SDL_FINGERUP;
  sdl_->Handle(finger);
  Step();
  EXPECT_FALSE(screen->PointerPressed());
}

TEST_F(SdlBackendTest, VirtualPadArrivesWithNameAndDrivesControls) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // The calls below use controller button and axis constants as plain joystick indices, so the pad
  // must have enough of both to cover them.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Xbox Test Pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  Pump();
  const DevicePtr pad = system->MostRecent(DeviceClass::Gamepad);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->displayName(), "Xbox Test Pad");

  // A handle of the test's own, needed to set the virtual inputs, and closed again before the pad
  // is detached.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1), 0) << SDL_GetError();
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767), 0) << SDL_GetError();  // pushed up
  // Lets SDL pick up the virtual state and turn it into events; Pump then finds them in the queue.
  SDL_JoystickUpdate();
  Pump();
  EXPECT_TRUE(pad->FindControl("buttonSouth")->IsPressed());
  // SDL's vertical stick axis is negative when pushed up, so -32767 must come out as +1.
  EXPECT_EQ(pad->FindControl("leftStick")->value, Vector2(0, 1));

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  Pump();
  // The pointer held by the test still answers after removal, while the system itself no longer
  // lists a gamepad.
  EXPECT_FALSE(pad->connected());
  EXPECT_EQ(system->MostRecent(DeviceClass::Gamepad), nullptr);
}

}  // namespace
}  // namespace engine::input
