#pragma once
// Control paths name the controls a binding reads:
//   "<Keyboard>/w"                  a control of every device of a layout
//   "<Gamepad>/leftStick/up"        a part of a control
//   "<Touchscreen>/touch*/position" '*' matches any text inside one path segment
//   "<Pointer>/press"               the abstract layout Pointer covers mice and touchscreens
//   "*/{Submit}"                    every control of any device that carries the usage Submit
// Layout and control names compare without regard to letter case. A layout that no attached
// device has (say "<Pen>") is valid and simply binds nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/device.h"

namespace engine::input {

class ControlPath {
 public:
  // Empty when the text is not a control path.
  static std::optional<ControlPath> Parse(std::string_view text);

  bool MatchesDevice(const Device& device) const;
  bool Matches(const Control& control) const;
  // Every matching control of the given devices, in device then control order.
  std::vector<const Control*> Resolve(const std::vector<DevicePtr>& devices) const;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::string layout_;  // "*" for any device
  std::string usage_;   // set for "{Usage}" paths
  std::vector<std::string> segments_;
};

// '*' in pattern matches any run of characters; letter case is ignored.
bool GlobMatch(std::string_view pattern, std::string_view text);

}  // namespace engine::input
