#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world_local.h"

namespace engine::ui {

namespace {

// For each object asked about, the groups on it and above it, nearest first. Selectables and
// graphics ask every frame while the hierarchy rarely changes, so the walk up the parents and
// the search of each one's components is done once per hierarchy version; the groups' own
// fields are read afresh on every ask.
struct GroupChains {
  uint64_t version = 0;
  std::unordered_map<const GameObject*, std::vector<const CanvasGroup*>> chains;
};
WorldLocal<GroupChains> groupChains;

const std::vector<const CanvasGroup*>& ChainOf(const GameObject& object) {
  GroupChains& cache = *groupChains;
  const uint64_t version = object.world().hierarchyVersion();
  if (cache.version != version) {
    cache.chains.clear();
    cache.version = version;
  }
  auto [entry, fresh] = cache.chains.try_emplace(&object);
  if (fresh)
    for (const GameObject* g = &object; g; g = g->parent())
      for (const auto& component : g->components())
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) entry->second.push_back(group);
  return entry->second;
}

}  // namespace

GroupState EffectiveGroupState(const GameObject& object) {
  GroupState state;
  const GameObject* stopAfter = nullptr;
  for (const CanvasGroup* group : ChainOf(object)) {
    const GameObject* carrier = &group->gameObject();
    if (stopAfter && carrier != stopAfter) break;  // past the object whose group ignores its parents
    if (!group->IsAlive() || !group->enabled()) continue;
    state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    if (group->ignoreParentGroups) stopAfter = carrier;
  }
  return state;
}

}  // namespace engine::ui
