/*
 * Keeps a prompt's glyph in step with the control type in use. Enabling subscribes to the input
 * type event, and both that event and a manual refresh end in the same override, which looks the
 * glyph up afresh through InputManager and assigns it only when one is found.
 */
#include "toolkit/interface/input/input_prompts.h"

#include "platform/render/render_world.h"
#include "toolkit/interface/input/input_manager.h"

namespace orvan {

void InputPrompt::SetActionName(InputActionReference action) {
  actionReference = std::move(action);
  Refresh();
}

void InputPrompt::UpdatePrompt() { Refresh(); }

// Calls the handler directly with a null device, so an override must cope with having none; the
// two here ignore their arguments.
void InputPrompt::Refresh() {
  InputManagerOnonInputTypeChanged(InputManager::CurrentDeviceType(), InputManager::CurrentControlType(), nullptr);
}

void InputPrompt::OnEnable() {
  subscription_ = InputManager::onInputTypeChanged->Subscribe(
      this, [this](DeviceType d, ControlType c, engine::input::DevicePtr device) { InputManagerOnonInputTypeChanged(d, c, std::move(device)); });
}

void InputPrompt::OnDisable() { InputManager::onInputTypeChanged->Unsubscribe(subscription_); }

void UIImageInputPrompt::InputManagerOnonInputTypeChanged(DeviceType, ControlType, engine::input::DevicePtr) {
  SpriteKey glyph;
  if (icon && InputManager::TryGetIcon(actionReference, glyph)) icon->sprite = glyph;
}

void UIInputPrompt::InputManagerOnonInputTypeChanged(DeviceType, ControlType, engine::input::DevicePtr) {
  SpriteKey glyph;
  if (!icon || !InputManager::TryGetIcon(actionReference, glyph)) return;
  if (engine::render::SpritePtr sprite = engine::render::RenderWorld::Current().sprites.Find(glyph)) icon->sprite = sprite;
}

}  // namespace orvan
