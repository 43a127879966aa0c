#pragma once
// Delivery of a trigger report to the handlers on one object, shared by 2D and 3D. Reports
// reach every handler on an object that is active in the hierarchy (also handlers whose
// component is switched off); a handler may destroy the other collider or the next handler
// while being told.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine::physics {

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
