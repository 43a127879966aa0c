/*
 * Feeds scripted device input into an InputSystem without hardware. An Add call registers a device
 * and returns its id, which the later calls take to say where the input comes from. Buttons, axes
 * and the mouse go through QueueControl and fingers through QueueTouch, while adding and removing
 * devices call the system directly. The backend keeps only a reference, so the system must outlive
 * it.
 */
#pragma once
// TestInputBackend: scripts input the way a person would give it, through the same queue the
// SDL backend feeds. Events act at the system's next Update.
#include <string>

#include "platform/input/input_system.h"

namespace engine::input {

class TestInputBackend {
 public:
  explicit TestInputBackend(InputSystem& system) : system_(system) {}

  DeviceId AddKeyboard() { return system_.AddDevice({DeviceClass::Keyboard, "Keyboard"}); }
  DeviceId AddMouse() { return system_.AddDevice({DeviceClass::Mouse, "Mouse"}); }
  DeviceId AddTouchscreen() { return system_.AddDevice({DeviceClass::Touchscreen, "Touchscreen"}); }
  DeviceId AddGamepad(std::string displayName, GamepadKind kind = GamepadKind::Unknown) {
    return system_.AddDevice({DeviceClass::Gamepad, std::move(displayName), kind});
  }
  void Remove(DeviceId device) { system_.RemoveDevice(device); }

  // A press stays in force until Release queues zero for the same control.
  void Press(DeviceId device, const std::string& control) { system_.QueueControl(device, control, {1, 0}); }
  void Release(DeviceId device, const std::string& control) { system_.QueueControl(device, control, {0, 0}); }
  void Set(DeviceId device, const std::string& control, Vector2 value) { system_.QueueControl(device, control, value); }
  // A single-axis value travels in x with y zero, so 0.5 is queued as {0.5, 0}.
  void Set(DeviceId device, const std::string& control, float value) { system_.QueueControl(device, control, {value, 0}); }

  void MoveMouse(DeviceId mouse, Vector2 position) { system_.QueueControl(mouse, "position", position); }
  // The caller picks the finger number and repeats it from down to up.
  void TouchDown(DeviceId screen, int finger, Vector2 position) { system_.QueueTouch(screen, finger, TouchPhase::Down, position); }
  void TouchMove(DeviceId screen, int finger, Vector2 position) { system_.QueueTouch(screen, finger, TouchPhase::Move, position); }
  void TouchUp(DeviceId screen, int finger, Vector2 position) { system_.QueueTouch(screen, finger, TouchPhase::Up, position); }

 private:
  InputSystem& system_;
};

}  // namespace engine::input
