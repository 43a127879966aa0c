#include "toolkit/interface/input/input_prompts.h"

#include "toolkit/interface/input/input_manager.h"

namespace orvan {

void InputPrompt::SetActionName(InputActionReference action) {
  actionReference = std::move(action);
  Refresh();
}

void InputPrompt::UpdatePrompt() { Refresh(); }

void InputPrompt::Refresh() {
  InputManagerOnonInputTypeChanged(InputManager::CurrentDeviceType(), InputManager::CurrentControlType(), nullptr);
}

void InputPrompt::OnEnable() {
  subscription_ = InputManager::onInputTypeChanged->Subscribe(
      this, [this](DeviceType d, ControlType c, engine::input::DevicePtr device) { InputManagerOnonInputTypeChanged(d, c, std::move(device)); });
}

void InputPrompt::OnDisable() { InputManager::onInputTypeChanged->Unsubscribe(subscription_); }

void InputPrompt::ApplyIcon(const InputActionReference& action, SpriteKey& icon) {
  SpriteKey sprite;
  if (InputManager::TryGetIcon(action, sprite)) icon = sprite;
}

}  // namespace orvan
