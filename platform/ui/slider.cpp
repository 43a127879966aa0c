/*
 * Turns presses, drags and navigation steps into a value and shows it through the anchors of the
 * fill and handle rectangles. Every change goes through Set, which clamps, stores, redraws and
 * then notifies. Pointer input first becomes a 0 to 1 fraction, while moves add a signed step.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
  // One non-finite end rejects the whole call. Swapped ends are put in order below, so (10, 2)
  // gives 2 to 10.
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  minValue_ = std::min(min, max);
  maxValue_ = std::max(min, max);
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

float Slider::Clamped(float v) const {
  // std::clamp would let NaN through, so it becomes the minimum first.
  if (std::isnan(v)) v = minValue_;
  v = std::clamp(v, minValue_, maxValue_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool sendCallback) {
  const float next = Clamped(v);
  if (next == value_) {
    // The same value can need a redraw after a range change: 5 is halfway in 0 to 10 but a quarter
    // in 0 to 20.
    UpdateVisuals();
    return;
  }
  // Stored and drawn before the callback, so listeners see the new state.
  value_ = next;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0.0f;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float v) {
  // Returning keeps the current value, whereas Set would turn NaN into the minimum.
  if (std::isnan(v)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f));
}

float Slider::stepSize() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  // At 0.25 a reversed slider fills 0.75 to 1 and puts the handle at 0.75.
  if (reversed()) t = 1.0f - t;
  const int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 min = fill->anchorMin(), max = fill->anchorMax();
    (a == 0 ? min.x : min.y) = reversed() ? t : 0.0f;
    (a == 0 ? max.x : max.y) = reversed() ? 1.0f : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    (a == 0 ? min.x : min.y) = t;
    (a == 0 ? max.x : max.y) = t;
    handle->SetAnchors(min, max);
  }
}

// The pointer's place along the slider's own rectangle sets the value.
void Slider::UpdateFromPointer(const PointerEventData& data) {
  const RectTransform& rect = rectTransform();
  const Rect r = rect.rect();
  const Vector2 local = rect.WorldToLocal({data.position.x, data.position.y, rect.position().z});
  const float length = axis() == 0 ? r.width : r.height;
  if (!(length > 0.0f)) return;
  // With a width of 200 and a left edge at -100, a local x of -50 gives 50 / 200 = 0.25.
  float t = axis() == 0 ? (local.x - r.XMin()) / length : (local.y - r.YMin()) / length;
  if (reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnMove(AxisEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(data);
    return;
  }
  const bool horizontal = axis() == 0;
  float sign = 0.0f;
  switch (data.moveDir) {
    case MoveDirection::Left: sign = horizontal ? -1.0f : 0.0f; break;
    case MoveDirection::Right: sign = horizontal ? 1.0f : 0.0f; break;
    case MoveDirection::Up: sign = horizontal ? 0.0f : 1.0f; break;
    case MoveDirection::Down: sign = horizontal ? 0.0f : -1.0f; break;
    case MoveDirection::None: break;
  }
  // A move across the slider's axis navigates away instead.
  if (sign == 0.0f) {
    Selectable::OnMove(data);
    return;
  }
  // On a right-to-left slider, Right lowers the value, which still moves the handle right.
  if (reversed()) sign = -sign;
  SetValue(value_ + sign * stepSize());
}

}  // namespace engine::ui
