#include "game/meta/widgets/back_on_cancel.h"

#include "platform/ui/event_handlers.h"

namespace zorp {

void BackOnCancel::OnCancel() {
  engine::ui::Selectable* target = back.Get();
  if (!target || !target->gameObject().activeInHierarchy() || !target->IsInteractable()) return;
  engine::ui::events::Execute<engine::ui::ISubmitHandler>(&target->gameObject(),
                                                           [](engine::ui::ISubmitHandler& h) { h.OnSubmit(); });
}

}  // namespace zorp
