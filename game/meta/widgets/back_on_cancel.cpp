/*
 * Turns a cancel into a submit on the back control, so its usual press handling runs. While
 * enabled, it can also register its object as the event system's target for unclaimed cancels.
 */
#include "game/meta/widgets/back_on_cancel.h"

#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"

namespace zorp {

void BackOnCancel::OnCancel() {
  engine::ui::Selectable* target = back.Get();
  // A hidden or disabled way back must not be triggered by the key either.
  if (!target || !target->gameObject().activeInHierarchy() || !target->IsInteractable()) return;
  engine::ui::events::Execute<engine::ui::ISubmitHandler>(&target->gameObject(),
                                                           [](engine::ui::ISubmitHandler& h) { h.OnSubmit(); });
}

void BackOnCancel::OnEnable() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (takeUnclaimed && events) events->unclaimedCancelTarget = engine::Ref<engine::GameObject>(&gameObject());
}

void BackOnCancel::OnDisable() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  // Cleared only if the slot still names this object, so a target registered later by another
  // screen survives.
  if (events && events->unclaimedCancelTarget.Get() == &gameObject()) events->unclaimedCancelTarget = {};
}

}  // namespace zorp
