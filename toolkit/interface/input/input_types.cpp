/*
 * Maps single enum values to string literals, so the returned pointers stay valid for the whole
 * run and are not to be freed.
 */
#include "toolkit/interface/input/input_types.h"

namespace orvan {

const char* DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::None: return "None";
    case DeviceType::All: return "All";
    case DeviceType::MouseAndKeyboard: return "MouseAndKeyboard";
    case DeviceType::Controller: return "Controller";
    case DeviceType::Touch: return "Touch";
  }
  // Reached by a value that is no single enumerator, such as MouseAndKeyboard | Touch, which is 2
  // | 8 = 10.
  return "Mixed";
}

const char* ControlTypeName(ControlType type) {
  switch (type) {
    case ControlType::Disabled: return "Disabled";
    case ControlType::Pointer: return "Pointer";
    case ControlType::Keyboard: return "Keyboard";
    case ControlType::XboxController: return "XboxController";
    case ControlType::PlayStationController: return "PlayStationController";
    case ControlType::NintendoSwitchController: return "NintendoSwitchController";
    case ControlType::SteamdeckController: return "SteamdeckController";
    case ControlType::GenericGamepad: return "GenericGamepad";
  }
  // Pointer | Keyboard, for instance, is 1 | 2 = 3, which matches no case.
  return "Mixed";
}

}  // namespace orvan
