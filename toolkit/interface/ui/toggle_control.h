#pragma once
// ToggleControl: holds a toggle to a stored value: the toggle reactions show it when it wakes,
// and re-enabling the object puts the engine toggle back on it.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace orvan {

class ToggleControl : public engine::Component {
 public:
  bool isON = false;  // authored start value

  OrvanUIToggle* toggleUI() const;
  engine::ui::Toggle* Toggle() const;

  void SetToggleValSound(bool val) { ToggleMethod(val); }
  void SetToggleValNoSound(bool val) { ToggleMethod(val); }
  void ToggleMethod(bool val);

 protected:
  void Awake() override;
  void OnEnable() override { ToggleMethod(isON); }

 private:
  mutable engine::Ref<OrvanUIToggle> toggleUI_;
};

}  // namespace orvan
