/*
 * Builds a device's named controls from its class and turns raw events into control values. Apply
 * and ApplyTouch each take one event, look controls up by name and send every write through Set,
 * which stores the value and adds the control to the caller's change list only if it differs.
 * Derived controls, such as stick directions, the dpad vector and pointer deltas, are written in
 * the same call as the control they come from. Pointer deltas add up over the frame's events until
 * ResetFrameValues clears them.
 */
#include "platform/input/device.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::input {

namespace {

const char* const kDirections[] = {"up", "down", "left", "right"};

const char* const kKeys[] = {
    "space", "enter", "tab", "backspace", "escape", "delete", "insert", "home", "end", "pageUp", "pageDown",
    "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift", "rightShift", "leftCtrl", "rightCtrl",
    "leftAlt", "rightAlt", "minus", "equals", "comma", "period", "slash", "backquote", "quote", "semicolon",
    "backslash", "leftBracket", "rightBracket"};

const char* const kGamepadButtons[] = {
    "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder", "start",
    "select", "leftStickPress", "rightStickPress"};

}  // namespace

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// matter too: tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* DeviceClassName(DeviceClass deviceClass) {
  switch (deviceClass) {
    case DeviceClass::Keyboard: return "Keyboard";
    case DeviceClass::Mouse: return "Mouse";
    case DeviceClass::Touchscreen: return "Touchscreen";
    case DeviceClass::Gamepad: return "Gamepad";
  }
  return "Keyboard";
}

// Rescales the length and keeps the direction. With the limits 0.125 and 0.925, (0.525, 0) becomes
// (0.5, 0), since 0.4 / 0.8 = 0.5; a length above 0.925 is capped at 1. The early return also
// keeps a zero length away from the division below.
Vector2 ApplyStickDeadZone(Vector2 raw) {
  const float length = raw.Magnitude();
  if (length < kStickDeadZoneMin) return Vector2::Zero();
  const float scaled = std::min((length - kStickDeadZoneMin) / (kStickDeadZoneMax - kStickDeadZoneMin), 1.0f);
  return raw / length * scaled;
}

Device::Device(DeviceId id, DeviceDescription description) : id_(id), description_(std::move(description)) {
  BuildControls();
  // Add leaves the back pointer null, so it is filled in here once all controls exist. It stays
  // right because a Device cannot be copied.
  for (auto& control : controls_) control.device = this;
}

void Device::Add(std::string name, ControlKind kind, std::vector<std::string> usages) {
  controls_.push_back(Control{std::move(name), kind, std::move(usages), Vector2::Zero(), nullptr});
}

void Device::BuildControls() {
  switch (deviceClass()) {
    case DeviceClass::Keyboard:
      for (char c = 'a'; c <= 'z'; ++c) Add(std::string(1, c), ControlKind::Button);
      for (char c = '0'; c <= '9'; ++c) Add(std::string(1, c), ControlKind::Button);
      for (int f = 1; f <= 12; ++f) Add("f" + std::to_string(f), ControlKind::Button);
      for (const char* key : kKeys) Add(key, ControlKind::Button);
      // Find gives null for an unknown name and the result is used unchecked, so "enter" and
      // "escape" must stay in kKeys. The same holds for the gamepad names looked up below.
      Find("enter")->usages = {"Submit"};
      Find("escape")->usages = {"Cancel"};
      break;
    case DeviceClass::Mouse:
      Add("position", ControlKind::Vector2, {"Point"});
      Add("delta", ControlKind::Vector2);
      Add("scroll", ControlKind::Vector2, {"ScrollWheel"});
      Add("leftButton", ControlKind::Button, {"PrimaryAction"});
      Add("rightButton", ControlKind::Button, {"SecondaryAction"});
      Add("middleButton", ControlKind::Button);
      Add("press", ControlKind::Button);
      break;
    case DeviceClass::Touchscreen:
      Add("position", ControlKind::Vector2, {"Point"});
      Add("press", ControlKind::Button, {"PrimaryAction"});
      Add("primaryTouch", ControlKind::Vector2);
      Add("primaryTouch/position", ControlKind::Vector2);
      Add("primaryTouch/press", ControlKind::Button);
      Add("primaryTouch/delta", ControlKind::Vector2);
      // Parts are separate controls whose names contain a slash: finger 3 has "touch3",
      // "touch3/position" and "touch3/press". ApplyTouch builds the same names, so both must
      // change together.
      for (int i = 0; i < kMaxTouches; ++i) {
        const std::string touch = "touch" + std::to_string(i);
        Add(touch, ControlKind::Vector2);
        Add(touch + "/position", ControlKind::Vector2);
        Add(touch + "/press", ControlKind::Button);
      }
      break;
    case DeviceClass::Gamepad:
      for (const char* stick : {"leftStick", "rightStick", "dpad"}) {
        Add(stick, ControlKind::Vector2);
        for (const char* d : kDirections) Add(std::string(stick) + "/" + d, ControlKind::Button);
      }
      Add("leftTrigger", ControlKind::Axis);
      Add("rightTrigger", ControlKind::Axis);
      for (const char* button : kGamepadButtons) Add(button, ControlKind::Button);
      Find("buttonSouth")->usages = {"Submit", "PrimaryAction"};
      Find("buttonEast")->usages = {"Cancel", "Back"};
      Find("start")->usages = {"Menu"};
      break;
  }
}

bool Device::MatchesLayout(std::string_view layout) const {
  // Pointer is no device class of its own, so it has to be tested before the class name
  // comparison.
  if (EqualsIgnoreCase(layout, "Pointer")) return IsPointer();
  return EqualsIgnoreCase(layout, DeviceClassName(deviceClass()));
}

const Control* Device::FindControl(std::string_view name) const {
  for (const auto& control : controls_)
    if (EqualsIgnoreCase(control.name, name)) return &control;
  return nullptr;
}

// The cast is valid because this overload runs only on a non-const Device, whose controls are not
// const either.
Control* Device::Find(std::string_view name) { return const_cast<Control*>(FindControl(name)); }

Vector2 Device::PointerPosition() const {
  const Control* position = FindControl("position");
  return position ? position->value : Vector2::Zero();
}

bool Device::PointerPressed() const {
  const Control* press = FindControl("press");
  return press && press->IsPressed();
}

void Device::Set(Control* control, Vector2 value, Changes& changed) {
  // Comparison is exact, so even a tiny difference counts as a change. A control that changes
  // twice in one batch is listed twice.
  if (!control || (control->value.x == value.x && control->value.y == value.y)) return;
  control->value = value;
  changed.push_back(control);
}

// Splits a signed vector into four values that are never negative, with y pointing up. For (-0.6,
// 0.3), left is 0.6, up is 0.3, and right and down are 0.
void Device::SetDirectionParts(const std::string& stick, Vector2 value, Changes& changed) {
  Set(Find(stick + "/up"), {std::max(value.y, 0.0f), 0}, changed);
  Set(Find(stick + "/down"), {std::max(-value.y, 0.0f), 0}, changed);
  Set(Find(stick + "/left"), {std::max(-value.x, 0.0f), 0}, changed);
  Set(Find(stick + "/right"), {std::max(value.x, 0.0f), 0}, changed);
}

void Device::Apply(std::string_view name, Vector2 value, Changes& changed) {
  Control* control = Find(name);
  if (!control || !std::isfinite(value.x) || !std::isfinite(value.y)) return;
  // Buttons and axes use x only; clearing y keeps a stray second component from counting as a
  // change in Set.
  if (control->kind != ControlKind::Vector2) value.y = 0;
  if (IsGamepad() && (control->name == "leftStick" || control->name == "rightStick")) {
    // The direction parts come from the processed vector, so they read zero inside the dead zone
    // just as the stick does.
    const Vector2 processed = ApplyStickDeadZone(value);
    Set(control, processed, changed);
    SetDirectionParts(control->name, processed, changed);
    return;
  }
  if (IsGamepad() && control->name == "dpad") {
    Set(control, value, changed);
    SetDirectionParts("dpad", value, changed);
    return;
  }
  if (IsMouse() && control->name == "position") {
    Control* delta = Find("delta");
    // This must run before the position is overwritten below, as it needs the old one. It adds to
    // the delta: x moving from 10 to 14 and then to 17 within a frame gives 4 + 3 = 7.
    Set(delta, delta->value + (value - control->value), changed);
  }
  Set(control, value, changed);
  if (IsGamepad() && control->name.starts_with("dpad/")) {
    const auto read = [&](const char* part) { return Find(std::string("dpad/") + part)->value.x; };
    // The part was stored just above, so reading all four sees the new state. Right and up held at
    // 1 give (1, 1); left and right held together cancel to 0.
    Set(Find("dpad"), {read("right") - read("left"), read("up") - read("down")}, changed);
  }
  if (IsMouse() && control->name == "leftButton") Set(Find("press"), value, changed);
}

void Device::ApplyTouch(int finger, TouchPhase phase, Vector2 position, Changes& changed) {
  if (finger < 0 || finger >= kMaxTouches || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const std::string touch = "touch" + std::to_string(finger);
  const float press = phase == TouchPhase::Up ? 0.0f : 1.0f;
  Set(Find(touch), position, changed);
  Set(Find(touch + "/position"), position, changed);
  Set(Find(touch + "/press"), {press, 0}, changed);
  // The first finger down while there is no primary one takes the role. Further fingers update
  // only their own touch controls, and none of them inherits the role when the primary lifts; a
  // new Down is needed.
  if (phase == TouchPhase::Down && primaryTouch_ < 0) primaryTouch_ = finger;
  if (finger != primaryTouch_) return;
  // Only a Move adds to the delta, so a new touch far from the last one causes no jump. As with
  // the mouse, the old position is read before it is replaced.
  if (phase == TouchPhase::Move) {
    Control* delta = Find("primaryTouch/delta");
    Set(delta, delta->value + (position - Find("position")->value), changed);
  }
  for (const char* name : {"primaryTouch", "primaryTouch/position", "position"}) Set(Find(name), position, changed);
  for (const char* name : {"primaryTouch/press", "press"}) Set(Find(name), {press, 0}, changed);
  // Released last, after the final position and the release have been written to the primary
  // controls.
  if (phase == TouchPhase::Up) primaryTouch_ = -1;
}

// Resets go through Set, so a value that was not zero is reported as a change. Running this after
// a frame's events would wipe their deltas.
void Device::ResetFrameValues(Changes& changed) {
  if (IsTouchscreen()) Set(Find("primaryTouch/delta"), Vector2::Zero(), changed);
  if (!IsMouse()) return;
  Set(Find("delta"), Vector2::Zero(), changed);
  Set(Find("scroll"), Vector2::Zero(), changed);
}

}  // namespace engine::input
