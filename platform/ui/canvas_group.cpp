#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine::ui {

GroupState EffectiveGroupState(const GameObject& object) {
  GroupState state;
  for (const GameObject* g = &object; g; g = g->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace engine::ui
