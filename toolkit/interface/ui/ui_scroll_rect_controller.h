#pragma once
// UIScrollRectController: marks the entries of a scroll view visible or not, and eases the view
// to bring the selected entry into sight (pad and keyboard navigation) unless the user is
// dragging it. UIScrollBar reports drags of the view's bar; IScrollRectElement is an entry.
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace orvan {

class IScrollRectElement {
 public:
  virtual ~IScrollRectElement() = default;
  virtual engine::ui::RectTransform* elementRectTransform() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetIsVisible(bool visible) = 0;
};

using UIScrollBarDrag = engine::Event<engine::ui::PointerEventData&>;

class UIScrollBar : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IEndDragHandler {
 public:
  UIScrollBarDrag onBeginDrag;
  UIScrollBarDrag onEndDrag;
  bool isDragging() const { return isDragging_; }

  void OnBeginDrag(engine::ui::PointerEventData& data) override;
  void OnEndDrag(engine::ui::PointerEventData& data) override;

 private:
  bool isDragging_ = false;
};

class UIScrollRectController : public engine::Component,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IEndDragHandler {
 public:
  // ---- authored ----
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  float checkCooldown = 0.1f;
  bool updateScrollPositionForSelection = false;
  float smoothSpeed = 10.0f;

  // Adopts the given entries (dropping the old list) and checks visibility at once.
  void RefreshElements(const std::vector<IScrollRectElement*>& currentDisplayedItems);
  // Rebuilds the content's layout now.
  void ForceScrollRectRefresh();

  void OnBeginDrag(engine::ui::PointerEventData& data) override;
  void OnEndDrag(engine::ui::PointerEventData& data) override;

  // Vertical normalised position that shows the rectangle (1 top); none when the content does
  // not overflow the viewport (nothing to scroll).
  std::optional<float> VerticalPositionOf(const engine::ui::RectTransform& target) const;
  bool userDragging() const { return userDragging_; }
  bool userInteracting() const { return userInteracting_; }
  bool hasTarget() const { return hasTarget_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void CheckVisibility();
  void UpdateScrollFocus();
  engine::ui::RectTransform* Viewport() const;
  engine::GameObject* SelectionUnderContent() const;

  std::vector<engine::Ref<IScrollRectElement>> elementsToCheck_;
  double nextCheckTime_ = 0.0;
  float targetPosition_ = 0.0f;
  bool userDragging_ = false;
  bool hasTarget_ = false;
  bool userInteracting_ = false;
  engine::Ref<engine::GameObject> deltaFocusedGO_;
};

}  // namespace orvan
