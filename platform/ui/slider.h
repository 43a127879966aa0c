#pragma once
// Slider: a value between minValue and maxValue, set by pressing or dragging along it and by
// navigation steps along its direction (one unit for whole numbers, else a tenth of the
// range). The fill and handle rectangles follow the value.
#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetRange(float min, float max);
  void SetWholeNumbers(bool value);

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  float stepSize() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnMove(AxisEventData& data) override;

 private:
  void Set(float value, bool sendCallback);
  float Clamped(float value) const;
  void UpdateFromPointer(const PointerEventData& data);
  void UpdateVisuals();
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine::ui
