#pragma once
// GameGraphicSettings: applies a graphics quality level chosen in the developer overlay.
#include "platform/engine/component.h"

namespace orvan {

class GameGraphicSettings : public engine::Component {
 public:
  // Sets the platform's level when it is below the number of levels; otherwise nothing.
  void ChangeQualityLevel(int level);

 private:
  int _numberOfQualityLevels = -1;  // read from the platform once, while it is above 0
};

}  // namespace orvan
