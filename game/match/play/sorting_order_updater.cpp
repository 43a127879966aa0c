/*
 * Derives the group's drawing order from the object's height, on request or every frame.
 */
#include "game/match/play/sorting_order_updater.h"

namespace zorp {

void SortingOrderUpdater::Awake() {
  group_ = engine::Ref<engine::render::SortingGroup>(GetComponent<engine::render::SortingGroup>());
  if (!group_) engine::Log::Warning(gameObject().name() + ": SortingOrderUpdater needs a sorting group on its object");
}

void SortingOrderUpdater::UpdateSortingOrder() {
  // With offset 1000, y = 2.5 gives 750 and y = -1.5 gives 1150, in front.
  if (group_) group_->sortingOrder = OrderAt(offset, transform().position().y);
}

void SortingOrderUpdater::LateUpdate() {
  if (alwaysUpdate) UpdateSortingOrder();
}

}  // namespace zorp
