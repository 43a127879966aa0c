#pragma once
// Delivery of a trigger report to the handlers on one object, shared by 2D and 3D. Reports
// reach every handler on an object that is active in the hierarchy (also handlers whose
// component is switched off); a handler may destroy the other collider or the next handler
// while being told.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/physics2d/contact_tracker.h"

namespace engine::physics {

// Which side of which contact was told its Enter, so that each side hears Stay and Exit only
// about contacts it was told began: an Enter handler may end the contact (destroying or
// switching off either side) before the other side's Enter.
class TriggerLedger {
 public:
  // Whether the receiving group may be told `phase` about the other group; remembers an Enter
  // and forgets at Exit. `touching` says whether the contact still stands (read for an Enter).
  bool Admit(TriggerPhase phase, std::uint64_t receiver, std::uint64_t other, bool touching) {
    const std::pair<std::uint64_t, std::uint64_t> side{receiver, other};
    switch (phase) {
      case TriggerPhase::Enter:
        if (!touching) return false;
        told_.insert(side);
        return true;
      case TriggerPhase::Stay: return told_.count(side) != 0;
      case TriggerPhase::Exit: return told_.erase(side) != 0;
    }
    return false;
  }

 private:
  std::set<std::pair<std::uint64_t, std::uint64_t>> told_;
};

template <class Handler, class Collider>
void DeliverTrigger(GameObject& object, const Ref<Collider>& other, void (Handler::*report)(Collider&)) {
  if (!object.activeInHierarchy()) return;
  std::vector<Ref<Handler>> handlers;
  for (Handler* handler : object.GetComponents<Handler>()) handlers.emplace_back(handler);
  for (const Ref<Handler>& handler : handlers) {
    if (handler && other) (handler.Get()->*report)(*other);
  }
}

}  // namespace engine::physics
