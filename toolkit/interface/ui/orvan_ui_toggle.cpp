/*
 * Extends the base setup with the toggle reactions and a subscription to the engine toggle, whose
 * value changes run through ToggleChanged.
 */
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace orvan {

void OrvanUIToggle::Initiate() {
  OrvanUIInteractive::Initiate();
  toggleElements_.clear();
  for (ToggleElementBase* element : GetComponentsInChildren<ToggleElementBase>(false))
    toggleElements_.emplace_back(element);
  // Drops the earlier subscription first, so a repeated Initiate does not make one value change
  // play twice.
  if (subscribedTo_) subscribedTo_->onValueChanged.Unsubscribe(valueSubscription_);
  subscribedTo_ = Toggle();
  if (subscribedTo_)
    valueSubscription_ = subscribedTo_->onValueChanged.Subscribe(this, [this](bool isOn) { ToggleChanged(isOn); });
}

void OrvanUIToggle::ToggleChanged(bool isOn) {
  if (!instantiated()) Initiate();
  const auto elements = toggleElements_;
  for (const auto& element : elements) {
    if (!element) continue;
    if (isOn)
      element->ToggleOn();
    else
      element->ToggleOff();
  }
  toggleChanged.Invoke(isOn, this);
}

}  // namespace orvan
