#pragma once
// ScrollRect: moves a content rectangle inside a viewport by dragging, the wheel, its scroll
// bars or its normalised position (0 left/bottom, 1 right/top), clamped so the content never
// leaves the viewport's edges. Scrollbar: a handle along a track, value 0..1 and handle size.
#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler, public IEndDragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  Ref<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;
  Event<float> onValueChanged;
  // Raised with the pointer event, for code that must know when the user holds the bar.
  Event<PointerEventData&> onBeginDrag;
  Event<PointerEventData&> onEndDrag;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const { return size_; }
  void SetSize(float value);

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  void Set(float value, bool sendCallback);
  void UpdateFromPointer(const PointerEventData& data);
  void UpdateVisuals();

  float value_ = 0.0f;
  float size_ = 0.2f;
};

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 20.0f;  // pixels per wheel step
  Event<Vector2> onValueChanged;

  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.Get(); }
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetNormalizedPosition(Vector2 value);
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  RectTransform& ViewRect() const;
  // Content and viewport extents along an axis, in the viewport's local space.
  void Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const;
  float NormalizedPosition(int axis) const;
  // The share of the content the viewport shows along an axis, 1 when it all fits.
  float VisibleFraction(int axis) const;
  void SetNormalizedAxis(int axis, float value);
  // Moves the content by a viewport-space offset and keeps it inside the clamps.
  void MoveContent(Vector2 offset);
  void Clamp();
  void Changed();

  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  bool updatingBars_ = false;
};

}  // namespace engine::ui
