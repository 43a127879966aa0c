#pragma once
// FocusRing: a ring around a control, shown while the event system's selection is the control,
// so keyboard and pad players always see which control Enter presses.
#include "platform/engine/core.h"

namespace zorp {

class FocusRing : public engine::Component {
 public:
  engine::Ref<engine::GameObject> control;  // the selectable the ring marks
  engine::Ref<engine::GameObject> ring;

  bool Shown() const { return ring && ring->activeSelf(); }

 protected:
  void LateUpdate() override;
};

}  // namespace zorp
