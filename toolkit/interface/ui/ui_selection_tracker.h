#pragma once
// UISelectionTracker: remembers the last non-empty UI selection, so a panel can restore a lost
// selection. One persistent copy per world, made on first use.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "toolkit/foundation/utility/singleton.h"

namespace orvan {

class UISelectionTracker : public Singleton<UISelectionTracker> {
 public:
  // Null when nothing was selected yet or the object is gone.
  engine::GameObject* LastSelected() const { return lastSelected_.Get(); }

 protected:
  // A cleared selection leaves the last one in place.
  void Update() override;

 private:
  engine::Ref<engine::GameObject> lastSelected_;
};

}  // namespace orvan
