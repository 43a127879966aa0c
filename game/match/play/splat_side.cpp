/*
 * Mirrors the blob group's x to the seat's half.
 */
#include "game/match/play/splat_side.h"

#include <cmath>

namespace zorp {

void SplatSide::Face(int seat) {
  engine::ui::RectTransform* group = blobs.Get();
  if (!group) return;
  engine::Vector2 at = group->anchoredPosition();
  // From -300, seat 1 gives 300; repeating changes nothing.
  at.x = seat == 1 ? std::fabs(at.x) : -std::fabs(at.x);
  group->SetAnchoredPosition(at);
}

}  // namespace zorp
