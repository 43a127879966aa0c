/*
 * Checks the object's own size in LateUpdate and rewrites the listed rectangles only on the first
 * pass after enabling or when the orientation flips; a square counts as wide.
 */
#include "game/meta/compendium/upright_layout.h"

namespace zorp {

void UprightLayout::LateUpdate() {
  const auto* own = dynamic_cast<const engine::ui::RectTransform*>(&transform());
  if (!own) return;
  const engine::Vector2 size = own->size();
  const bool tall = size.y > size.x;
  if (applied_ && tall == tall_) return;
  applied_ = true;
  tall_ = tall;
  for (const Entry& e : entries) {
    engine::ui::RectTransform* rect = e.rect.Get();
    if (!rect) continue;
    rect->SetAnchoredPosition(tall ? e.tallOffset : e.wideOffset);
    rect->SetSizeDelta(tall ? e.tallSize : e.wideSize);
  }
}

}  // namespace zorp
