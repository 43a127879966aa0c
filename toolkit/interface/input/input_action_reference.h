#pragma once
// InputActionReference: an authored link to one action of an action asset. It keeps the asset
// alive and names the action by "Map/Action".
#include <memory>
#include <string>

#include "platform/input/action_asset.h"

namespace orvan {

// A glyph sprite, kept as its key in the sprite assets; empty means none.
using SpriteKey = std::string;

struct InputActionReference {
  std::shared_ptr<engine::input::ActionAsset> asset;
  std::string path;  // "Map/Action"

  // Null when unset or when the asset has no such action.
  engine::input::InputAction* Get() const { return asset ? asset->FindAction(path) : nullptr; }
  // The action's own name (the part after the map), as icon sets key their text maps.
  std::string name() const {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
  explicit operator bool() const { return Get() != nullptr; }
};

// Loads one of the action assets under input/ of the data folder into the current world's input
// system. Null, with the reason in the error log, when the file is missing or faulty.
std::shared_ptr<engine::input::ActionAsset> LoadInputAsset(const std::string& dataFolder, const std::string& name);

}  // namespace orvan
