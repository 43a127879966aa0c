#pragma once
// The icon sets of each control family, and the game's action map.
#include <string>
#include <vector>

#include "toolkit/interface/input/icon_interfaces.h"

namespace orvan {

// One authored entry of an icon set's text map.
struct RichTextInputIcon {
  std::string actionName;
  InputActionReference actionReference;
  std::string richTextIconName;
};

// Glyphs of one gamepad family. The text map is keyed by the referenced action's name; a
// repeated action is a configuration error.
class ControllerIconSet final : public IIconSet {
 public:
  ControlType _gamepadType = ControlType::GenericGamepad;
  // Authored glyph sprites; nothing in the program reads them yet.
  SpriteKey buttonNorth, buttonEast, buttonSouth, buttonWest, leftJoystick, rightJoystick, dPad, dPadUp,
      dPadRight, dPadDown, dPadLeft, leftTrigger, rightTrigger, leftBumper, rightBumper, select, start;
  std::vector<RichTextInputIcon> richTextIcons;

  ControlType controlType() const override { return _gamepadType; }
  const std::map<std::string, std::string>& richTextInputIcons() const override { return textMap_; }
  bool Init() override;

 private:
  std::map<std::string, std::string> textMap_;
};

struct KeyCodeIcon {
  std::string keyCode;  // a keyboard control name, e.g. "space"
  SpriteKey keyCodeSprite;
};

// Glyphs of the keyboard. The text map is keyed by the entry's action name; the first entry of
// a name wins, as does the first glyph of a key code.
class KeyboardIconSet final : public IIconSet {
 public:
  std::vector<KeyCodeIcon> keyCodes;
  std::vector<RichTextInputIcon> richTextIcons;

  ControlType controlType() const override { return ControlType::Keyboard; }
  const std::map<std::string, std::string>& richTextInputIcons() const override { return textMap_; }
  const std::map<std::string, SpriteKey>& keyCodeIcons() const { return keyCodeIcons_; }
  bool Init() override;

 private:
  std::map<std::string, std::string> textMap_;
  std::map<std::string, SpriteKey> keyCodeIcons_;
};

// The pointer draws no glyphs.
class PointerIconSet final : public IIconSet {
 public:
  ControlType controlType() const override { return ControlType::Pointer; }
  const std::map<std::string, std::string>& richTextInputIcons() const override { return textMap_; }
  bool Init() override { return true; }

 private:
  std::map<std::string, std::string> textMap_;
};

// The game's action map: it returns no glyph for any action, so prompts keep their authored
// sprites.
class ActionMap final : public IActionMap {
 public:
  void Init() override {}
  SpriteKey GetIcon(IconMap&, ControlType, const InputActionReference&) override { return {}; }
  static bool IsSupportedGamepad(ControlType controlType);
};

}  // namespace orvan
