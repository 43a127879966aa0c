/*
 * Switches toggles on and off and keeps their groups consistent. User input and the public setters
 * meet in Toggle::Set, which asks the group whether switching off is allowed and has it switch the
 * others off. Groups list only enabled toggles.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/ui/graphic.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle& toggle) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  // Iterates over a copy, since callbacks may register or unregister toggles.
  for (const Ref<Toggle>& other : std::vector<Ref<Toggle>>(toggles_)) {
    if (other && other.Get() != &toggle) other->Set(false, sendCallback);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->isOn()) on.push_back(t.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, or the last toggle on would refuse to go off.
  allowSwitchOff = true;
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (t) t->Set(false, sendCallback);
  }
  allowSwitchOff = allowed;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = Ref<ToggleGroup>(group);
  // A disabled toggle only remembers its group and registers in OnEnable.
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
  // An unchanged value sends no callback.
  if (isOn_ == value) return;
  ToggleGroup* g = group_.Get();
  // The last toggle on in a group that needs one stays on.
  if (!value && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() == 1 && isOn_) return;
  // Must come before the notification: the group then counts two toggles on, so the old one may
  // switch off. The others' callbacks run before this toggle's own.
  isOn_ = value;
  if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(*this, sendCallback);
  ShowGraphic();
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic.Get()) check->SetEnabled(isOn_);
}

void Toggle::InternalToggle() {
  // Only user input is gated here; SetIsOn works on a disabled toggle too.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) InternalToggle();
}

void Toggle::OnSubmit() { InternalToggle(); }

}  // namespace engine::ui
