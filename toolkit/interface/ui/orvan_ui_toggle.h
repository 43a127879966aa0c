#pragma once
// OrvanUIToggle: the interactive control of an engine toggle. Besides the state reactions it
// plays the toggle reactions (on and off looks) whenever the toggle's value changes.
#include <vector>

#include "platform/engine/event.h"
#include "platform/ui/toggle.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/toggle_elements.h"

namespace orvan {

class OrvanUIToggle;
using OrvanUIToggleChanged = engine::Event<bool, OrvanUIToggle*>;

class OrvanUIToggle : public OrvanUIInteractive {
 public:
  OrvanUIToggleChanged toggleChanged;
  int _toggleIndex = 0;  // authored: its place in a group

  engine::ui::Toggle* Toggle() const { return EngineControl(*this, tgl_); }
  engine::ui::Selectable* Selectable() const override { return Toggle(); }
  int ToggleIndex() const { return _toggleIndex; }
  bool IsOn() const { return Toggle() && Toggle()->isOn(); }

  // Base, then the toggle reactions, then follows the engine toggle's value.
  void Initiate() override;
  // Plays ToggleOn/ToggleOff on every toggle reaction, then raises toggleChanged.
  void ToggleChanged(bool isOn);

  const std::vector<engine::Ref<ToggleElementBase>>& GenericToggleElement() const { return toggleElements_; }

 private:
  mutable engine::Ref<engine::ui::Toggle> tgl_;
  std::vector<engine::Ref<ToggleElementBase>> toggleElements_;
  engine::SubscriptionId valueSubscription_ = 0;
  engine::Ref<engine::ui::Toggle> subscribedTo_;
};

}  // namespace orvan
