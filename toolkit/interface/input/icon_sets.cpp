/*
 * Turns the authored icon lists into lookup maps, starting from cleared maps so that Init can run
 * again, and tells which control types count as gamepads.
 */
#include "toolkit/interface/input/icon_sets.h"

#include "platform/engine/base/log.h"

namespace orvan {

bool ControllerIconSet::Init() {
  textMap_.clear();
  for (const auto& icon : richTextIcons) {
    const std::string key = icon.actionReference.name();
    // emplace leaves an existing key alone and reports false, which is how a repeat is noticed;
    // entries before it stay in the map.
    if (!textMap_.emplace(key, icon.richTextIconName).second) {
      engine::Log::Error("Icon set " + std::string(ControlTypeName(_gamepadType)) + " lists the action " + key + " twice");
      return false;
    }
  }
  return true;
}

bool KeyboardIconSet::Init() {
  textMap_.clear();
  keyCodeIcons_.clear();
  // The result of emplace is ignored, so a repeated name is dropped silently and the earlier entry
  // stays.
  for (const auto& icon : richTextIcons) textMap_.emplace(icon.actionName, icon.richTextIconName);
  for (const auto& key : keyCodes) keyCodeIcons_.emplace(key.keyCode, key.keyCodeSprite);
  return true;
}

bool ActionMap::IsSupportedGamepad(ControlType controlType) {
  switch (controlType) {
    case ControlType::XboxController:
    case ControlType::PlayStationController:
    case ControlType::NintendoSwitchController:
    case ControlType::SteamdeckController:
    case ControlType::GenericGamepad:
      return true;
    default:
      return false;
  }
}

}  // namespace orvan
