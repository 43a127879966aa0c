/*
 * Collects the active items first, because the row's start depends on how many there are, then
 * spaces them in list order.
 */
#include "game/meta/widgets/centered_layout.h"

namespace zorp {

void CenteredLayout::Layout() {
  std::vector<engine::Transform*> active;
  for (const auto& item : items)
    if (item && item->gameObject().activeInHierarchy()) active.push_back(item.Get());
  if (active.empty()) return;
  const float n = static_cast<float>(active.size());
  // Three items spaced 2 apart stand at 0, 2, 4 for Left, at -2, 0, 2 for Center and at -4, -2, 0
  // for Right.
  const float first = alignment == Alignment::Left    ? 0.0f
                      : alignment == Alignment::Right ? -spacing * (n - 1)
                                                      : -spacing * (n - 1) / 2;
  for (size_t i = 0; i < active.size(); ++i) {
    engine::Vector3 position = active[i]->localPosition();
    position.x = first + spacing * static_cast<float>(i);
    active[i]->SetLocalPosition(position);
  }
}

}  // namespace zorp
