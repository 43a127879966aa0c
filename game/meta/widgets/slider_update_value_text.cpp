#include "game/meta/widgets/slider_update_value_text.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/slider.h"

namespace zorp {

void SliderUpdateValueText::Start() {
  auto* slider = GetComponent<engine::ui::Slider>();
  if (!slider) return;
  slider->onValueChanged.Subscribe(this, [this](float v) { SliderValueChanged(v); });
  SliderValueChanged(slider->value());
}

void SliderUpdateValueText::SliderValueChanged(float value) {
  if (!valueText) return;
  // The shortest text that reads back as the same float, in the "C" number format.
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  valueText->SetText(prefix + text + suffix);
}

}  // namespace zorp
