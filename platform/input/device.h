#pragma once
// Device: one attached input device with its fixed set of controls.
//
// Devices are created and changed only by the InputSystem while it processes queued events, so
// every change is seen by the actions in the order it happened. Others hold a shared pointer:
// a device stays readable after it was disconnected (connected() turns false).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/control.h"

namespace engine::input {

enum class DeviceClass { Keyboard, Mouse, Touchscreen, Gamepad };

// The family a game controller reports of itself (the display name is the other clue).
enum class GamepadKind { Unknown, Xbox360, XboxOne, PlayStation3, PlayStation4, PlayStation5, SwitchPro, SwitchJoyCon, Virtual };

using DeviceId = int;

struct DeviceDescription {
  DeviceClass deviceClass = DeviceClass::Keyboard;
  std::string displayName;
  GamepadKind gamepadKind = GamepadKind::Unknown;
};

// Fingers a touchscreen tracks at once; control names run touch0 .. touch9.
inline constexpr int kMaxTouches = 10;

// Radial dead zone of gamepad sticks: below the minimum a stick reads zero, above the maximum
// full length; in between the length is rescaled so movement starts smoothly from zero.
inline constexpr float kStickDeadZoneMin = 0.125f;
inline constexpr float kStickDeadZoneMax = 0.925f;
Vector2 ApplyStickDeadZone(Vector2 raw);

enum class TouchPhase { Down, Move, Up };

class Device {
 public:
  Device(DeviceId id, DeviceDescription description);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  DeviceId id() const { return id_; }
  DeviceClass deviceClass() const { return description_.deviceClass; }
  const std::string& displayName() const { return description_.displayName; }
  GamepadKind gamepadKind() const { return description_.gamepadKind; }
  bool connected() const { return connected_; }

  bool IsKeyboard() const { return deviceClass() == DeviceClass::Keyboard; }
  bool IsMouse() const { return deviceClass() == DeviceClass::Mouse; }
  bool IsTouchscreen() const { return deviceClass() == DeviceClass::Touchscreen; }
  bool IsGamepad() const { return deviceClass() == DeviceClass::Gamepad; }
  // Mice and touchscreens drive a screen position.
  bool IsPointer() const { return IsMouse() || IsTouchscreen(); }

  // Layout names used in control paths: "Keyboard", "Mouse", "Touchscreen", "Gamepad"; the
  // abstract layout "Pointer" covers mice and touchscreens. Case-insensitive.
  bool MatchesLayout(std::string_view layout) const;

  const std::vector<Control>& controls() const { return controls_; }
  // Case-insensitive; null when the device has no such control.
  const Control* FindControl(std::string_view name) const;

  // Position and press of a pointer: the mouse position and left button, or the primary touch.
  Vector2 PointerPosition() const;
  bool PointerPressed() const;
  // The finger that became the primary touch, or -1 while no finger is down.
  int primaryTouch() const { return primaryTouch_; }

  // Stamp of the last event that reached this device (or of its arrival); higher is more recent.
  std::uint64_t lastActivity() const { return lastActivity_; }

 private:
  friend class InputSystem;

  using Changes = std::vector<const Control*>;
  // Writes one control by name. Sticks get their dead zone and their direction parts, the dpad
  // its vector, the mouse position its delta, the left button the mouse press. Unknown names and
  // values that are not finite are ignored (the event came from outside and may be anything).
  void Apply(std::string_view control, Vector2 value, Changes& changed);
  void ApplyTouch(int finger, TouchPhase phase, Vector2 position, Changes& changed);
  // Per-frame values (mouse delta and scroll, touch delta) fall back to zero at the start of every frame.
  void ResetFrameValues(Changes& changed);

  Control* Find(std::string_view name);
  void Set(Control* control, Vector2 value, Changes& changed);
  void SetDirectionParts(const std::string& stick, Vector2 value, Changes& changed);
  void Add(std::string name, ControlKind kind, std::vector<std::string> usages = {});
  void BuildControls();

  DeviceId id_;
  DeviceDescription description_;
  std::vector<Control> controls_;  // built once: Control pointers stay valid for the device's life
  bool connected_ = true;
  int primaryTouch_ = -1;
  std::uint64_t lastActivity_ = 0;
};

using DevicePtr = std::shared_ptr<Device>;

const char* DeviceClassName(DeviceClass deviceClass);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine::input
