/*
 * Filters components by the device type in use and ties them to the input manager's change event,
 * with at most one subscription per component.
 */
#include "toolkit/interface/input/game_input_type.h"

#include "toolkit/interface/input/input_manager.h"

namespace orvan {

bool iGameInputType::hasCorrectInputType() const {
  const auto specified = static_cast<std::uint16_t>(SpecifiedDeviceType());
  if (SpecifiedDeviceType() == DeviceType::All) return true;
  const auto current = static_cast<std::uint16_t>(InputManager::CurrentDeviceType());
  // Types are compared as bit masks: a current type with no bits set passes, since nothing of it
  // lies outside the filter.
  if ((current & ~specified & 0xFFFF) == 0) return true;
  return (current & specified) != 0;
}

void iGameInputType::Subscribe() {
  // Dropping the old subscription first keeps a repeated call from delivering each change twice.
  UnSubscribe();
  // Bound to the component's life when the implementer is an engine object.
  const auto* owner = dynamic_cast<const engine::Object*>(this);
  subscription_ = InputManager::onInputTypeChanged->Subscribe(
      owner, [this](DeviceType d, ControlType c, engine::input::DevicePtr device) { InputDeviceHasChanged(d, c, std::move(device)); });
}

void iGameInputType::UnSubscribe() {
  if (subscription_ == 0) return;
  InputManager::onInputTypeChanged->Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace orvan
