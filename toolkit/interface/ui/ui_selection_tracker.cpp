/*
 * Polls the event system on each update and stores a selection only when it is non-null and
 * differs from the stored one.
 */
#include "toolkit/interface/ui/ui_selection_tracker.h"

#include "platform/ui/event_system.h"

namespace orvan {

void UISelectionTracker::Update() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (!events) return;
  engine::GameObject* selected = events->currentSelectedGameObject();
  if (selected && selected != lastSelected_.Get()) lastSelected_ = selected;
}

}  // namespace orvan
