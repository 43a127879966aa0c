/*
 * Checks how control path text is parsed and resolved against a list of devices, and how stick
 * values are shaped near their centre and rim. The path cases run text through ControlPath::Parse,
 * then Resolve, and compare the controls found with names built from device class and control.
 * Text that is no path gives an empty optional, while a valid path that fits nothing gives an
 * empty list. Devices are built directly, so no input system or clock takes part.
 */
#include "platform/input/control_path.h"

#include <gtest/gtest.h>

namespace engine::input {
namespace {

TEST(ControlPathTest, MatchesByLayoutNameWildcardAndUsage) {
  const auto keyboard = std::make_shared<Device>(1, DeviceDescription{DeviceClass::Keyboard, "Keyboard"});
  const auto mouse = std::make_shared<Device>(2, DeviceDescription{DeviceClass::Mouse, "Mouse"});
  const auto touch = std::make_shared<Device>(3, DeviceDescription{DeviceClass::Touchscreen, "Touchscreen"});
  const auto pad = std::make_shared<Device>(4, DeviceDescription{DeviceClass::Gamepad, "Pad"});
  const std::vector<DevicePtr> devices = {keyboard, mouse, touch, pad};

  struct Case {
    std::string path;
    std::vector<std::string> expected;  // device class name + "/" + control name
  };
  // The order of each expected list matters: matches follow the device list, so <Pointer>/press
  // gives the mouse before the touchscreen. Letter case does not count, as <keyboard>/UPARROW
  // finds upArrow. Braces select by usage instead of by name.
  const std::vector<Case> cases = {
      {"<Keyboard>/w", {"Keyboard/w"}},
      {"<keyboard>/UPARROW", {"Keyboard/upArrow"}},
      {"<Gamepad>/leftStick/up", {"Gamepad/leftStick/up"}},
      {"<Gamepad>/dpad", {"Gamepad/dpad"}},
      {"<Mouse>/position", {"Mouse/position"}},
      {"<Pointer>/press", {"Mouse/press", "Touchscreen/press"}},
      {"<Pointer>/position", {"Mouse/position", "Touchscreen/position"}},
      {"<Touchscreen>/Press", {"Touchscreen/press"}},
      {"<Touchscreen>/primaryTouch", {"Touchscreen/primaryTouch"}},
      {"<Touchscreen>/touch*/position",
       {"Touchscreen/touch0/position", "Touchscreen/touch1/position", "Touchscreen/touch2/position",
        "Touchscreen/touch3/position", "Touchscreen/touch4/position", "Touchscreen/touch5/position",
        "Touchscreen/touch6/position", "Touchscreen/touch7/position", "Touchscreen/touch8/position",
        "Touchscreen/touch9/position"}},
      {"*/{Submit}", {"Keyboard/enter", "Gamepad/buttonSouth"}},
      {"*/{Cancel}", {"Keyboard/escape", "Gamepad/buttonEast"}},
      {"*/{Point}", {"Mouse/position", "Touchscreen/position"}},
      {"<Pen>/position", {}},
      {"<Gamepad>/leftStick/sideways", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto path = ControlPath::Parse(c.path);
    // A fatal check, because the loop below dereferences the optional.
    ASSERT_TRUE(path.has_value());
    std::vector<std::string> found;
    for (const Control* control : path->Resolve(devices))
      found.push_back(std::string(DeviceClassName(control->device->deviceClass())) + "/" + control->name);
    EXPECT_EQ(found, c.expected);
  }
}

TEST(ControlPathTest, RejectsTextThatIsNoPath) {
  for (const char* text : {"", "w", "<Keyboard>", "<>/w", "<Keyboard/w", "<Keyboard>w", "<Keyboard>/", "<Keyboard>//w", "*"})
    EXPECT_FALSE(ControlPath::Parse(text).has_value()) << text;
}

TEST(ControlPathTest, GlobMatch) {
  EXPECT_TRUE(GlobMatch("touch*", "touch12"));
  EXPECT_TRUE(GlobMatch("*", ""));
  // Here the first star takes "ouc" and the second takes nothing. A pattern has to cover the whole
  // text, which is why "touch" fails on "touch1" below.
  EXPECT_TRUE(GlobMatch("t*h*1", "touch1"));
  EXPECT_FALSE(GlobMatch("touch*", "primaryTouch"));
  EXPECT_FALSE(GlobMatch("touch", "touch1"));
}

TEST(DeviceTest, StickDeadZone) {
  EXPECT_EQ(ApplyStickDeadZone({0.1f, 0}), Vector2::Zero());
  EXPECT_EQ(ApplyStickDeadZone({0, -1}), Vector2(0, -1));
  EXPECT_EQ(ApplyStickDeadZone({0.525f, 0}), Vector2(0.5f, 0));
  // The raw length is about 0.99, yet the result has length 1: the rim saturates, and it is the
  // length of the vector that counts, not each axis.
  EXPECT_NEAR(ApplyStickDeadZone({0.7f, 0.7f}).Magnitude(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::input
