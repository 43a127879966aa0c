#include "toolkit/interface/ui/ui_scroll_rect_controller.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"

namespace orvan {

// ---- UIScrollBar ----

void UIScrollBar::OnBeginDrag(engine::ui::PointerEventData& data) {
  isDragging_ = true;
  onBeginDrag.Invoke(data);
}

void UIScrollBar::OnEndDrag(engine::ui::PointerEventData& data) {
  isDragging_ = false;
  onEndDrag.Invoke(data);
}

// ---- UIScrollRectController ----

void UIScrollRectController::Start() {
  engine::ui::Scrollbar* bar = _scrollRect ? _scrollRect->verticalScrollbar() : nullptr;
  auto* scrollBar = bar ? bar->GetComponent<UIScrollBar>() : nullptr;
  if (!scrollBar) return;
  scrollBar->onBeginDrag.Subscribe(this, [this](engine::ui::PointerEventData& d) { OnBeginDrag(d); });
  scrollBar->onEndDrag.Subscribe(this, [this](engine::ui::PointerEventData& d) { OnEndDrag(d); });
}

void UIScrollRectController::OnBeginDrag(engine::ui::PointerEventData&) {
  userDragging_ = true;
  userInteracting_ = true;
}

void UIScrollRectController::OnEndDrag(engine::ui::PointerEventData&) { userDragging_ = false; }

void UIScrollRectController::RefreshElements(const std::vector<IScrollRectElement*>& items) {
  elementsToCheck_.clear();
  for (IScrollRectElement* item : items) elementsToCheck_.emplace_back(item);
  CheckVisibility();
}

void UIScrollRectController::ForceScrollRectRefresh() {
  if (_scrollRect && _scrollRect->content) engine::ui::ForceRebuildLayoutImmediate(*_scrollRect->content);
}

engine::ui::RectTransform* UIScrollRectController::Viewport() const {
  if (!_scrollRect) return nullptr;
  if (_scrollRect->viewport) return _scrollRect->viewport.Get();
  return dynamic_cast<engine::ui::RectTransform*>(&_scrollRect->transform());
}

void UIScrollRectController::Update() {
  const double now = engine::Time::time();
  if (now >= nextCheckTime_) {
    nextCheckTime_ = now + checkCooldown;
    CheckVisibility();
  }
  if (updateScrollPositionForSelection) UpdateScrollFocus();
}

void UIScrollRectController::CheckVisibility() {
  engine::ui::RectTransform* viewport = Viewport();
  if (!viewport) return;
  const engine::Rect view = viewport->rect();
  for (auto& element : elementsToCheck_) {
    if (!element || !element->elementRectTransform()) continue;
    bool inside = true;
    // Minimum inclusive, maximum exclusive, on both axes.
    for (const engine::Vector3& corner : element->elementRectTransform()->GetWorldCorners()) {
      const engine::Vector2 p = viewport->WorldToLocal(corner);
      inside = inside && p.x >= view.XMin() && p.x < view.XMax() && p.y >= view.YMin() && p.y < view.YMax();
    }
    element->SetIsVisible(inside);
  }
}

std::optional<float> UIScrollRectController::VerticalPositionOf(const engine::ui::RectTransform& target) const {
  engine::ui::RectTransform* viewport = Viewport();
  if (!_scrollRect || !_scrollRect->content || !viewport) return std::nullopt;
  const engine::ui::RectTransform& content = *_scrollRect->content;
  const float range = content.rect().height - viewport->rect().height;
  if (range <= 0.0f) return std::nullopt;
  const float pivotHeight = content.InverseTransformPoint(content.position()).y;
  const float targetHeight = content.InverseTransformPoint(target.position()).y;
  const float r = (pivotHeight - targetHeight) / range;
  if (r < 0.0f) return 1.0f;
  if (r > 1.0f) return 0.0f;
  return 1.0f - r;
}

engine::GameObject* UIScrollRectController::SelectionUnderContent() const {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (!selected || !_scrollRect || !_scrollRect->content) return nullptr;
  return selected->transform().IsChildOf(*_scrollRect->content) ? selected : nullptr;
}

void UIScrollRectController::UpdateScrollFocus() {
  engine::GameObject* selected = SelectionUnderContent();
  if (selected) {
    auto* element = selected->GetComponent<IScrollRectElement>();
    if (!element) return;
    if (userInteracting_) {
      if (selected != deltaFocusedGO_.Get())
        userInteracting_ = false;
      else
        return;
    }
    if (element->IsVisible()) return;
    if (!element->elementRectTransform()) return;
    const std::optional<float> position = VerticalPositionOf(*element->elementRectTransform());
    if (!position) return;  // the content fits: nothing to scroll
    deltaFocusedGO_ = selected;
    targetPosition_ = *position;
    hasTarget_ = true;
  }
  if (hasTarget_ && !userDragging_ && !userInteracting_ && selected) {
    const float current = _scrollRect->verticalNormalizedPosition();
    const float blend = std::clamp(engine::Time::unscaledDeltaTime() * smoothSpeed, 0.0f, 1.0f);
    _scrollRect->SetVerticalNormalizedPosition(current + (targetPosition_ - current) * blend);
  }
}

}  // namespace orvan
