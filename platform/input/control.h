#pragma once
// Control: one readable part of a device (a key, a button, a stick, a touch position).
//
// Every control stores its value as a 2D vector: buttons and axes use x only. The actuation is
// how far the control is from rest, which is what buttons compare against their press point and
// what tells a Value action that a control is in use.
#include <string>
#include <vector>

#include "platform/engine/math/vector.h"

namespace engine::input {

class Device;

enum class ControlKind { Button, Axis, Vector2 };

// A button counts as pressed from this actuation on.
inline constexpr float kPressPoint = 0.5f;

struct Control {
  std::string name;                 // path inside the device, e.g. "leftStick/up", "touch2/press"
  ControlKind kind = ControlKind::Button;
  std::vector<std::string> usages;  // e.g. "Submit", "Point"
  Vector2 value;
  const Device* device = nullptr;

  float Actuation() const { return kind == ControlKind::Vector2 ? value.Magnitude() : std::abs(value.x); }
  bool IsPressed() const { return Actuation() >= kPressPoint; }
  bool HasUsage(const std::string& usage) const;
};

const char* ControlKindName(ControlKind kind);

}  // namespace engine::input
