#pragma once
// SliderUpdateValueText: a caption that shows the slider beside it as prefix + value + suffix,
// the value written the same way on every system ("7.5", never "7,5").
#include <string>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"

namespace zorp {

class SliderUpdateValueText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> valueText;
  std::string prefix;
  std::string suffix;

  void SliderValueChanged(float value);

 protected:
  void Start() override;
};

}  // namespace zorp
