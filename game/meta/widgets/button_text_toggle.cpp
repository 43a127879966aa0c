/*
 * Awake hooks the click and shows the authored state without raising onValueChanged; only Toggle
 * raises it.
 */
#include "game/meta/widgets/button_text_toggle.h"

namespace zorp {

void ButtonTextToggle::Awake() {
  button_ = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
  if (button_) button_->onClick.Subscribe(this, [this] { Toggle(); });
  UpdateDisplay();
}

void ButtonTextToggle::Toggle() {
  isOn = !isOn;
  UpdateDisplay();
  // Raised last, so listeners find isOn, the label and the image already up to date.
  onValueChanged.Invoke(isOn);
}

void ButtonTextToggle::UpdateDisplay() {
  if (targetText) targetText->SetText(isOn ? onText : offText);
  if (targetImage) targetImage->color = isOn ? onColor : offColor;
}

}  // namespace zorp
