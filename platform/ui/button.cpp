/*
 * Turns left clicks and submits into one onClick event, raised only while the button is active,
 * enabled and interactable.
 */
#include "platform/ui/button.h"

namespace engine::ui {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) Press();
}

void Button::OnSubmit() { Press(); }

}  // namespace engine::ui
