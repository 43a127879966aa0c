#pragma once
#include "platform/engine/component.h"

namespace orvan {

// Quits the application; meant to be bound to a button's click.
class QuitApplication : public engine::Component {
 public:
  void QuitGame();
};

}  // namespace orvan
