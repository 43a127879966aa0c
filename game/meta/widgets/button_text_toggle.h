#pragma once
// ButtonTextToggle: an on/off switch made of a button. Each click flips it; a label and an image
// show the state.
#include <string>

#include "platform/engine/core.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace zorp {

class ButtonTextToggle : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> targetText;
  std::string onText = "On";
  std::string offText = "Off";
  engine::Ref<engine::ui::Image> targetImage;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor = engine::Color::White();
  bool isOn = false;
  engine::Event<bool> onValueChanged;

  void Toggle();
  void UpdateDisplay();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ui::Button> button_;
};

}  // namespace zorp
