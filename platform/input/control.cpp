/*
 * Looks up a control's usages through EqualsIgnoreCase and gives each control kind a fixed text.
 */
#include "platform/input/control.h"

#include "platform/input/device.h"

namespace engine::input {

bool Control::HasUsage(const std::string& usage) const {
  for (const auto& u : usages)
    if (EqualsIgnoreCase(u, usage)) return true;
  return false;
}

const char* ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return "Button";
    case ControlKind::Axis: return "Axis";
    case ControlKind::Vector2: return "Vector2";
  }
  // Reached only by a value that is none of the enumerators.
  return "Button";
}

}  // namespace engine::input
