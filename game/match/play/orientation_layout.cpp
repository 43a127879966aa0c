/*
 * Keeps a list of rects with two placements each and writes one of the two to all of them on
 * request.
 */
#include "game/match/play/orientation_layout.h"

namespace zorp {

// Only stores the entry; the rect moves at the next Apply.
void OrientationLayout::Add(engine::ui::RectTransform& rect, Placement landscape, Placement portrait) {
  entries.push_back({engine::Ref<engine::ui::RectTransform>(&rect), landscape, portrait});
}

void OrientationLayout::Apply(bool portrait) {
  portrait_ = portrait;
  for (const Entry& entry : entries) {
    engine::ui::RectTransform* rect = entry.rect.Get();
    if (!rect) continue;
    const Placement& place = portrait ? entry.portrait : entry.landscape;
    // Both anchors share one point, so the size delta is the rect's full size and does not stretch
    // with the parent.
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.offset);
    rect->SetLocalScale({place.scale, place.scale, 1.0f});
  }
}

}  // namespace zorp
