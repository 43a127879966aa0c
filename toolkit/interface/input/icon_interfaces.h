#pragma once
// The two interfaces of glyph data: icon sets (one per control family) and the action map that
// picks an action's glyph from them.
#include <map>
#include <memory>
#include <string>

#include "toolkit/interface/input/input_action_reference.h"
#include "toolkit/interface/input/input_types.h"

namespace orvan {

class IIconSet {
 public:
  virtual ~IIconSet() = default;
  // The control family the set draws.
  virtual ControlType controlType() const = 0;
  // Action name -> sprite name used in rich-text sprite tags.
  virtual const std::map<std::string, std::string>& richTextInputIcons() const = 0;
  // Builds the set's maps; false (with the reason logged) on a configuration error.
  virtual bool Init() = 0;
};

using IconMap = std::map<ControlType, std::shared_ptr<IIconSet>>;

class IActionMap {
 public:
  virtual ~IActionMap() = default;
  virtual void Init() = 0;
  // The glyph of an action for a control type; empty for none.
  virtual SpriteKey GetIcon(IconMap& iconMap, ControlType controlType, const InputActionReference& action) = 0;
};

}  // namespace orvan
