#pragma once
// SortingOrderUpdater: draws lower objects in front of higher ones by setting the sorting group
// on its object from its height (order = offset - truncate(world y x 100)). The offset keeps the
// orders of the play space's range above the arena floor.
#include "platform/engine/core.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class SortingOrderUpdater : public engine::Component {
 public:
  static constexpr int kFactor = 100;

  int offset = 0;
  bool alwaysUpdate = false;

  static int OrderAt(int offset, float worldY) { return offset - static_cast<int>(worldY * kFactor); }
  void UpdateSortingOrder();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::render::SortingGroup> group_;
};

}  // namespace zorp
