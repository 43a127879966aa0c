/*
 * Awake links the toggle to an image, each change swaps the sprite, and OnDestroy ends the
 * subscription.
 */
#include "game/meta/widgets/toggle_sprite_swap.h"

namespace zorp {

void ToggleSpriteSwap::Awake() {
  toggle = engine::Ref<engine::ui::Toggle>(GetComponent<engine::ui::Toggle>());
  if (!toggle) return;
  // An image set beforehand wins; a target graphic of another kind casts to null.
  if (!targetImage) targetImage = engine::Ref<engine::ui::Image>(dynamic_cast<engine::ui::Image*>(toggle->targetGraphic.Get()));
  subscription_ = toggle->onValueChanged.Subscribe(this, [this](bool isOn) { OnToggleChanged(isOn); });
  // Shows the starting state without waiting for a change.
  OnToggleChanged(toggle->isOn());
}

void ToggleSpriteSwap::OnToggleChanged(bool isOn) {
  if (targetImage) targetImage->sprite = isOn ? spriteOn : spriteOff;
}

void ToggleSpriteSwap::OnDestroy() {
  if (toggle) toggle->onValueChanged.Unsubscribe(subscription_);
}

}  // namespace zorp
