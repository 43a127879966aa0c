/*
 * Translates SDL events into queued input for an InputSystem. PumpEvents drains SDL's queue into
 * Handle, which names the control and queues its value, while the tables here remember which
 * device belongs to which controller or touchscreen and which index each finger holds. Nothing is
 * applied directly: devices, values and touches take effect at the system's next Update, in the
 * order they were queued. Positions are flipped so that y grows upwards, as are the sticks.
 */
#include "platform/input/sdl_backend.h"

#include <algorithm>

namespace engine::input {

namespace {

// The raw range is lopsided: -32768 / 32767 is slightly below -1, so the result is clamped.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Face buttons are named by position, so A, the lowest one, is "buttonSouth". Null means the
// button has no control here, and Handle then ignores it.
const char* ButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_BACK: return "select";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
    default: return nullptr;
  }
}

const char* MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "leftButton";
    case SDL_BUTTON_RIGHT: return "rightButton";
    case SDL_BUTTON_MIDDLE: return "middleButton";
    default: return nullptr;
  }
}

}  // namespace

// Scancodes stand for physical positions, not printed letters: the key labelled A on a French
// keyboard reports "q". That keeps movement keys in place on every layout. Null for keys without a
// control.
const char* KeyName(SDL_Scancode scancode) {
  static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  // SDL numbers the digit row 1 to 9 and then 0, so "0" comes last, at index 9.
  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  static const char* const kFunctions[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kLetters[scancode - SDL_SCANCODE_A];
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return kDigits[scancode - SDL_SCANCODE_1];
  // F13 and up are not contiguous with F12 in SDL and have no name here.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return kFunctions[scancode - SDL_SCANCODE_F1];
  switch (scancode) {
    case SDL_SCANCODE_SPACE: return "space";
    // Return and the keypad's Enter feed the same control.
    case SDL_SCANCODE_RETURN: return "enter";
    case SDL_SCANCODE_KP_ENTER: return "enter";
    case SDL_SCANCODE_TAB: return "tab";
    case SDL_SCANCODE_BACKSPACE: return "backspace";
    case SDL_SCANCODE_ESCAPE: return "escape";
    case SDL_SCANCODE_DELETE: return "delete";
    case SDL_SCANCODE_INSERT: return "insert";
    case SDL_SCANCODE_HOME: return "home";
    case SDL_SCANCODE_END: return "end";
    case SDL_SCANCODE_PAGEUP: return "pageUp";
    case SDL_SCANCODE_PAGEDOWN: return "pageDown";
    case SDL_SCANCODE_UP: return "upArrow";
    case SDL_SCANCODE_DOWN: return "downArrow";
    case SDL_SCANCODE_LEFT: return "leftArrow";
    case SDL_SCANCODE_RIGHT: return "rightArrow";
    case SDL_SCANCODE_LSHIFT: return "leftShift";
    case SDL_SCANCODE_RSHIFT: return "rightShift";
    case SDL_SCANCODE_LCTRL: return "leftCtrl";
    case SDL_SCANCODE_RCTRL: return "rightCtrl";
    case SDL_SCANCODE_LALT: return "leftAlt";
    case SDL_SCANCODE_RALT: return "rightAlt";
    case SDL_SCANCODE_MINUS: return "minus";
    case SDL_SCANCODE_EQUALS: return "equals";
    case SDL_SCANCODE_COMMA: return "comma";
    case SDL_SCANCODE_PERIOD: return "period";
    case SDL_SCANCODE_SLASH: return "slash";
    case SDL_SCANCODE_GRAVE: return "backquote";
    case SDL_SCANCODE_APOSTROPHE: return "quote";
    case SDL_SCANCODE_SEMICOLON: return "semicolon";
    case SDL_SCANCODE_BACKSLASH: return "backslash";
    case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
    case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
    default: return nullptr;
  }
}

GamepadKind GamepadKindOf(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360: return GamepadKind::Xbox360;
    case SDL_CONTROLLER_TYPE_XBOXONE: return GamepadKind::XboxOne;
    case SDL_CONTROLLER_TYPE_PS3: return GamepadKind::PlayStation3;
    case SDL_CONTROLLER_TYPE_PS4: return GamepadKind::PlayStation4;
    case SDL_CONTROLLER_TYPE_PS5: return GamepadKind::PlayStation5;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return GamepadKind::SwitchPro;
    // Left, right and paired Joy-Cons are one kind to the rest of the program.
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return GamepadKind::SwitchJoyCon;
    case SDL_CONTROLLER_TYPE_VIRTUAL: return GamepadKind::Virtual;
    default: return GamepadKind::Unknown;
  }
}

SdlInputBackend::SdlInputBackend(InputSystem& system) : system_(system) {
  // The subsystem is owned only when it was not running before and started successfully, so the
  // destructor doesn't shut it down under someone else. Controllers already plugged in need no
  // scan here, as SDL announces them with added events.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Keyboard and mouse are added without asking whether the hardware exists; their ids serve every
  // keyboard and mouse SDL reports.
  keyboard_ = system_.AddDevice({DeviceClass::Keyboard, "Keyboard"});
  mouse_ = system_.AddDevice({DeviceClass::Mouse, "Mouse"});
  // Read, changed and written back, so the other platform flags survive.
  PlatformFlags flags = system_.platform();
  // Zero devices is not final: SDL may learn of a touchscreen only when it is first touched, and
  // Touchscreen then sets the flag.
  flags.touchSupported = SDL_GetNumTouchDevices() > 0;
  system_.SetPlatform(flags);
}

SdlInputBackend::~SdlInputBackend() {
  // Controllers are closed before the subsystem they belong to is shut down.
  for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event is of a kind handled here, even if it was then dropped, for example a key
// without a name. False leaves it to the caller.
bool SdlInputBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat carries no change, since the key is already down.
      if (event.key.repeat) return true;
      const char* name = KeyName(event.key.keysym.scancode);
      // A button travels as a vector with 1 or 0 in x and y unused.
      if (name) system_.QueueControl(keyboard_, name, {event.type == SDL_KEYDOWN ? 1.0f : 0.0f, 0});
      return true;
    }
    case SDL_TEXTINPUT:
      // Text comes apart from the key events because layout, shift and input methods shape it. It
      // is copied into a string, so it outlives the SDL event.
      system_.QueueText(event.text.text);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // SDL's copy of a touch
      system_.QueueControl(mouse_, "position", ToScreen(event.motion.windowID, float(event.motion.x), float(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const char* name = MouseButtonName(event.button.button);
      if (name) system_.QueueControl(mouse_, name, {event.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f, 0});
      return true;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // The precise values keep the fractions that smooth wheels and touchpads report.
      system_.QueueControl(mouse_, "scroll", {event.wheel.preciseX, event.wheel.preciseY});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleTouch(event.tfinger);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index, good only for opening; in the removed, axis and
      // button events it is the instance id that keys pads_.
      OpenController(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      HandleAxis(event.caxis);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // A controller that could not be opened has no entry, so its events are ignored.
      const auto pad = pads_.find(event.cbutton.which);
      const char* name = ButtonName(event.cbutton.button);
      if (pad != pads_.end() && name)
        system_.QueueControl(pad->second.device, name, {event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, 0});
      return true;
    }
    default:
      return false;
  }
}

// Handle's result is not used, so events it has no case for are also taken off SDL's queue.
void SdlInputBackend::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlInputBackend::OpenController(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(instance)) {  // SDL reports pads present at start-up once more; keep the first
    // SDL counts opens of the same controller, so this gives back the extra one and the first
    // handle stays valid.
    SDL_GameControllerClose(controller);
    return;
  }
  // SDL returns null for a controller without a name, hence the fallback below.
  const char* name = SDL_GameControllerName(controller);
  Pad pad;
  pad.controller = controller;
  pad.device = system_.AddDevice(
      {DeviceClass::Gamepad, name ? name : "Gamepad", GamepadKindOf(SDL_GameControllerGetType(controller))});
  pads_[instance] = pad;
}

// An instance that was never opened is ignored. The removal is only queued, so whatever the pad
// held is released at the next Update, which does not need the SDL handle closed here.
void SdlInputBackend::CloseController(SDL_JoystickID instance) {
  const auto pad = pads_.find(instance);
  if (pad == pads_.end()) return;
  system_.RemoveDevice(pad->second.device);
  SDL_GameControllerClose(pad->second.controller);
  pads_.erase(pad);
}

// SDL reports one axis at a time while a stick is a single two-dimensional control, so the pad
// remembers both halves. After x = 0.5 is queued as (0.5, 0), a raw y of -32768 gives -1, is
// negated to 1 and queues (0.5, 1).
void SdlInputBackend::HandleAxis(const SDL_ControllerAxisEvent& event) {
  const auto found = pads_.find(event.which);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  const float v = AxisValue(event.value);
  switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.leftStick.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: pad.leftStick.y = -v; break;  // SDL's y points down
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.rightStick.x = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.rightStick.y = -v; break;
    // Triggers are controls of their own and are queued right away; negative readings count as not
    // pulled.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: system_.QueueControl(pad.device, "leftTrigger", {std::max(v, 0.0f), 0}); return;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: system_.QueueControl(pad.device, "rightTrigger", {std::max(v, 0.0f), 0}); return;
    default: return;
  }
  // Only the four stick axes get this far, so whatever is not left is right.
  const bool left = event.axis == SDL_CONTROLLER_AXIS_LEFTX || event.axis == SDL_CONTROLLER_AXIS_LEFTY;
  system_.QueueControl(pad.device, left ? "leftStick" : "rightStick", left ? pad.leftStick : pad.rightStick);
}

// A touchscreen becomes a device at its first touch. The arrival is queued before that touch, so
// the same Update attaches the device and then finds it for the touch.
DeviceId SdlInputBackend::Touchscreen(SDL_TouchID touch) {
  const auto found = touchscreens_.find(touch);
  if (found != touchscreens_.end()) return found->second;
  const DeviceId id = system_.AddDevice({DeviceClass::Touchscreen, "Touchscreen"});
  touchscreens_[touch] = id;
  PlatformFlags flags = system_.platform();
  flags.touchSupported = true;
  system_.SetPlatform(flags);
  return id;
}

// SDL's finger ids are arbitrary, so each finger gets a small index at its down and keeps it until
// its up. With 0 and 1 down, lifting 0 frees it, and the next finger becomes 0 while the other
// stays 1.
void SdlInputBackend::HandleTouch(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse press
  const DeviceId screen = Touchscreen(event.touchId);
  int index = -1;
  if (const auto found = fingers_.find(event.fingerId); found != fingers_.end()) {
    index = found->second;
  } else if (event.type == SDL_FINGERDOWN) {
    // The lowest free index, like a person counting fingers.
    for (int candidate = 0; candidate < kMaxTouches && index < 0; ++candidate)
      if (std::none_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == candidate; })) index = candidate;
    if (index < 0) return;  // more fingers than tracked
    fingers_[event.fingerId] = index;
  } else {
    // A move or up of a finger without an index, such as one that came down when all were taken.
    return;
  }
  int width = 0, height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) SDL_GetWindowSize(window, &width, &height);
  // SDL gives touch positions as fractions of the window, from the top left. In a window 800 high,
  // y = 0.25 becomes 0.75 * 800 = 600, measured from the bottom.
  const Vector2 position{event.x * float(width), (1.0f - event.y) * float(height)};
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Down : event.type == SDL_FINGERUP ? TouchPhase::Up : TouchPhase::Move;
  system_.QueueTouch(screen, index, phase, position);
  // Freed after the up is queued, so a new finger reusing the index has its down behind that up.
  if (phase == TouchPhase::Up) fingers_.erase(event.fingerId);
}

// Mouse positions are already in window units, so only y is turned over: 100 from the top of a
// window 600 high is 500 from the bottom.
Vector2 SdlInputBackend::ToScreen(Uint32 windowId, float x, float y) const {
  int height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, nullptr, &height);
  return {x, float(height) - y};
}

}  // namespace engine::input
