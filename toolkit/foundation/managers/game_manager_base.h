#pragma once
// GameManagerBase: the single persistent root of the managers.
//
// When it wakes, a root either destroys itself (another live root exists) or detaches to the top
// of its scene, survives scene loads, records itself, and runs BeginInit, every active manager's
// immediate step under it in hierarchy order, then EndInit. ReadyGameManagers() is the routine
// the concrete root runs to take the managers' start steps one at a time.
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace orvan {

class GameManagerBase : public engine::Component {
 public:
  // The live root; a destroyed one reads as empty. Never cleared.
  static engine::WorldLocal<engine::Ref<GameManagerBase>> InstanceBase;

  // The managers found when this root woke, in hierarchy order.
  const std::vector<engine::Ref<BaseManager>>& gameManagers() const { return gameManagers_; }

 protected:
  // The creation hook; subclasses that override it call this first.
  void Awake() override;
  virtual void BeginInit() = 0;
  virtual void EndInit() = 0;

  // Runs the start steps on this root's own routine host, each to its end before the next.
  // A manager destroyed since it was found is skipped; a start step that throws is logged and
  // the sequence goes on.
  engine::Routine ReadyGameManagers();

 private:
  void FindGameManagers();
  std::vector<engine::Ref<BaseManager>> gameManagers_;
};

}  // namespace orvan
