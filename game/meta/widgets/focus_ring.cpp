/*
 * Polls the selection in LateUpdate and hides the ring when there is no event system, control or
 * match between them.
 */
#include "game/meta/widgets/focus_ring.h"

#include "platform/ui/event_system.h"

namespace zorp {

void FocusRing::LateUpdate() {
  if (!ring) return;
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  const bool focused = events && control && events->currentSelectedGameObject() == control.Get();
  if (ring->activeSelf() != focused) ring->SetActive(focused);
}

}  // namespace zorp
