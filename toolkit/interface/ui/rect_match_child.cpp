/*
 * Copies a child's size delta onto the object's own rectangle, then recalculates layout groups
 * from this object up to the root, so that ancestors take the new size into account. A second
 * component only forwards its rectangle's size changes as an event.
 */
#include "toolkit/interface/ui/rect_match_child.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/layout.h"

namespace orvan {

// A negative childIndex counts as 0. If either transform is not a rectangle, its pointer stays
// null and Resize does nothing.
void RectMatchChild::Start() {
  parentRect_ = dynamic_cast<engine::ui::RectTransform*>(&transform());
  if (engine::Transform* child = transform().GetChild(static_cast<size_t>(std::max(childIndex, 0))))
    childRect_ = dynamic_cast<engine::ui::RectTransform*>(child);
}

void RectMatchChild::OnRectTransformDimensionsChange() {
  if (gameObject().activeInHierarchy())
    StartRoutine(ResizeAtEndOfFrame());
  else
    Resize();
}

engine::Routine RectMatchChild::ResizeAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  Resize();
}

void RectMatchChild::Resize() {
  if (!parentRect_ || !childRect_) return;
  parentRect_->SetSizeDelta(childRect_->sizeDelta());
  parentRect_->Refresh();
  childRect_->Refresh();
  for (engine::Transform* t = &transform(); t; t = t->parent())
    for (engine::ui::LayoutGroup* group : t->gameObject().GetComponents<engine::ui::LayoutGroup>()) {
      // Inputs are calculated before the layout is set, because setting it uses the calculated
      // sizes.
      group->CalculateLayoutInputHorizontal();
      group->CalculateLayoutInputVertical();
      group->SetLayoutHorizontal();
      group->SetLayoutVertical();
    }
}

void RectTransformChange::OnRectTransformDimensionsChange() {
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform())) onRectTransformChange.Invoke(*rect);
}

}  // namespace orvan
