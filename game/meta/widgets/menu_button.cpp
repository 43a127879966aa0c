/*
 * Turns hovering into event-system selection, and between OnEnable and OnDisable follows
 * control-type changes to switch the raycast target.
 */
#include "game/meta/widgets/menu_button.h"

#include "platform/ui/event_system.h"

namespace zorp {

void MenuButton::OnEnable() {
  // Start applies the type already in use; this handler covers later changes.
  subscription_ = orvan::InputManager::onInputTypeChanged->Subscribe(
      this, [this](orvan::DeviceType, orvan::ControlType control, engine::input::DevicePtr) { ShowRaycastTarget(control); });
}

void MenuButton::OnDisable() { orvan::InputManager::onInputTypeChanged->Unsubscribe(subscription_); }

void MenuButton::ShowRaycastTarget(orvan::ControlType control) {
  if (_raycastTarget) _raycastTarget->SetActive(control == orvan::ControlType::Pointer);
}

void MenuButton::OnPointerEnter(engine::ui::PointerEventData&) {
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void MenuButton::OnPointerExit(engine::ui::PointerEventData&) {
  // A null selection leaves nothing selected once the pointer is off the button.
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

}  // namespace zorp
