#pragma once
// The shared vocabulary of the input layer: device kinds, control families and the payload of
// every touch, tap and position event.
#include <cstdint>
#include <initializer_list>

#include "platform/engine/math/vector.h"

namespace orvan {

// The kind of device in use, and the set of kinds a component accepts.
enum class DeviceType : std::uint16_t { None = 0, All = 1, MouseAndKeyboard = 2, Controller = 4, Touch = 8 };

// The control family of the device in use.
enum class ControlType : std::uint16_t {
  Disabled = 0,
  Pointer = 1,
  Keyboard = 2,
  XboxController = 4,
  PlayStationController = 8,
  NintendoSwitchController = 16,
  SteamdeckController = 32,
  GenericGamepad = 64,
};

constexpr DeviceType operator|(DeviceType a, DeviceType b) {
  return static_cast<DeviceType>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr ControlType operator|(ControlType a, ControlType b) {
  return static_cast<ControlType>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}

const char* DeviceTypeName(DeviceType type);
const char* ControlTypeName(ControlType type);

// The payload of every touch, tap and position event of the input service.
struct InputMeta {
  bool isTouch = false;
  int touchID = -1;   // finger index for finger events, -1 otherwise
  float time = 0.0f;  // seconds: frame time, or the action's start time for tap events
  engine::Vector2 screenPos;  // pixels, origin bottom-left
};

struct InputTools {
  // Every bit of flag is in value.
  static bool HasFlag(DeviceType value, DeviceType flag) {
    return (static_cast<std::uint16_t>(flag) & ~static_cast<std::uint16_t>(value) & 0xFFFF) == 0;
  }
  // HasFlag for every element; true for none.
  static bool HasAllFlags(DeviceType value, std::initializer_list<DeviceType> flags) {
    for (DeviceType flag : flags)
      if (!HasFlag(value, flag)) return false;
    return true;
  }
};

}  // namespace orvan
