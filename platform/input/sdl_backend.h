#pragma once
// SdlInputBackend: turns SDL's keyboard, mouse, touch and game-controller events into queued
// input. The owner of the SDL event loop passes every event to Handle.
//
// Screen positions are pixels with the origin at the bottom-left of the window, y up.
// Gamepads come through SDL's game-controller layer, which gives a uniform button layout, a
// display name and the controller family.
#include <map>
#include <memory>

#include <SDL.h>

#include "platform/input/input_system.h"

namespace engine::input {

class SdlInputBackend {
 public:
  // Starts SDL's game-controller subsystem and attaches the keyboard and the mouse.
  explicit SdlInputBackend(InputSystem& system);
  ~SdlInputBackend();
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  // True when the event was input and has been queued.
  bool Handle(const SDL_Event& event);
  // Drains SDL's event queue through Handle. Window events reach the window through its own
  // event watch, so draining here takes nothing from it.
  void PumpEvents();

  DeviceId keyboard() const { return keyboard_; }
  DeviceId mouse() const { return mouse_; }

 private:
  struct Pad {
    DeviceId device = 0;
    SDL_GameController* controller = nullptr;
    Vector2 leftStick, rightStick;  // raw, -1..1, y up
  };

  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance);
  void HandleAxis(const SDL_ControllerAxisEvent& event);
  void HandleTouch(const SDL_TouchFingerEvent& event);
  DeviceId Touchscreen(SDL_TouchID touch);
  Vector2 ToScreen(Uint32 windowId, float x, float y) const;

  InputSystem& system_;
  bool ownsSubsystem_ = false;
  DeviceId keyboard_ = 0;
  DeviceId mouse_ = 0;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_TouchID, DeviceId> touchscreens_;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger id -> finger index 0..kMaxTouches-1
};

// Our names for SDL's key scancodes; null for keys we do not expose.
const char* KeyName(SDL_Scancode scancode);
GamepadKind GamepadKindOf(SDL_GameControllerType type);

}  // namespace engine::input
