/*
 * Scrolls a content rectangle inside a viewport and keeps scroll bars in step with it. Drags, the
 * wheel, bars and normalised positions all end in MoveContent, which shifts the content's anchored
 * position, clamps it and calls Changed to update the bars and raise the event. Measurements are
 * made in the viewport's local space and converted to the content's parent space before they are
 * applied. A bar works on its own 0 to 1 value and shows it through its handle's anchors.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Axis 0 is x and any other value is y; the reference form lets code for one axis write into a
// vector.
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Scrollbar

void Scrollbar::SetSize(float value) {
  // clamp would let a NaN through, and it would then reach the handle's anchors.
  if (std::isnan(value)) return;
  size_ = std::clamp(value, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool sendCallback) {
  if (std::isnan(v)) return;
  v = std::clamp(v, 0.0f, 1.0f);
  // An unchanged value raises no event, for instance while the pointer is dragged on beyond the
  // end of the track.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  const int a = direction == Direction::LeftToRight ? 0 : 1;
  Vector2 min = handle->anchorMin(), max = handle->anchorMax();
  // The handle travels over the part of the track it does not fill. With size 0.2, value 0.5 puts
  // it from 0.4 to 0.6 and value 1 from 0.8 to 1, so it never sticks out.
  const float start = value_ * (1.0f - size_);
  AxisRef(min, a) = start;
  AxisRef(max, a) = start + size_;
  handle->SetAnchors(min, max);
}

// Centres the handle on the pointer. On a track of 200 with size 0.2 the travel is 160 and half
// the handle 20, so a pointer 100 from the start gives (100 - 20) / 160 = 0.5. Near the ends the
// result leaves 0 to 1 and Set clamps it.
void Scrollbar::UpdateFromPointer(const PointerEventData& data) {
  const RectTransform& rect = rectTransform();
  const Rect r = rect.rect();
  const int a = direction == Direction::LeftToRight ? 0 : 1;
  const Vector2 local = rect.WorldToLocal({data.position.x, data.position.y, rect.position().z});
  const float length = Axis(r.Size(), a) * (1.0f - size_);
  // A handle that fills the track has no travel to divide by. Written as a negation, the test also
  // stops a NaN length.
  if (!(length > 0.0f)) return;
  const float handleHalf = Axis(r.Size(), a) * size_ * 0.5f;
  SetValue((Axis(local, a) - Axis(r.Min(), a) - handleHalf) / length);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(data);
}

void Scrollbar::OnBeginDrag(PointerEventData& data) { onBeginDrag.Invoke(data); }

void Scrollbar::OnDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(data);
}

void Scrollbar::OnEndDrag(PointerEventData& data) { onEndDrag.Invoke(data); }

// ---------------------------------------------------------------------------------------------
// ScrollRect

RectTransform& ScrollRect::ViewRect() const {
  RectTransform* view = viewport.Get();
  return view ? *view : static_cast<RectTransform&>(transform());
}

void ScrollRect::Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const {
  const RectTransform& view = ViewRect();
  const Rect viewRect = view.rect();
  viewMin = Axis(viewRect.Min(), axis);
  viewSize = Axis(viewRect.Size(), axis);
  // Without content the extents equal the viewport's, so callers see content that fits exactly:
  // position 0 and visible fraction 1.
  contentMin = viewMin;
  contentSize = viewSize;
  const RectTransform* c = content.Get();
  if (!c) return;
  float low = 0.0f, high = 0.0f;
  bool first = true;
  // All four corners are measured because a rotated or mirrored content can have its lowest point
  // at any of them.
  for (const Vector3& corner : c->GetWorldCorners()) {
    const float v = Axis(view.WorldToLocal(corner), axis);
    low = first ? v : std::min(low, v);
    high = first ? v : std::max(high, v);
    first = false;
  }
  contentMin = low;
  contentSize = high - low;
}

float ScrollRect::NormalizedPosition(int axis) const {
  float contentMin, contentSize, viewMin, viewSize;
  Extents(axis, contentMin, contentSize, viewMin, viewSize);
  // Nothing is hidden here, so the division below, by zero or a negative number, has to be
  // avoided.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c || std::isnan(value)) return;
  float contentMin, contentSize, viewMin, viewSize;
  Extents(axis, contentMin, contentSize, viewMin, viewSize);
  const float hidden = contentSize - viewSize;
  if (hidden <= 0.0f) return;
  // At 0 the lower edges meet and at 1 the upper ones do. With a viewport from -100, 200 long, and
  // content 500 long, 300 is hidden; value 0.5 wants the content to begin at -100 - 150 = -250.
  const float wantedMin = viewMin - std::clamp(value, 0.0f, 1.0f) * hidden;
  Vector2 offset;
  AxisRef(offset, axis) = wantedMin - contentMin;
  MoveContent(offset);
}

// The axes move one after the other, so listeners may be called twice, the first time with the old
// vertical position.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedAxis(0, value.x);
  SetNormalizedAxis(1, value.y);
}

void ScrollRect::MoveContent(Vector2 offset) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) offset.x = 0.0f;
  if (!vertical) offset.y = 0.0f;
  if (offset.x == 0.0f && offset.y == 0.0f) return;
  // The offset is in viewport space; the content's parent is normally the viewport.
  const RectTransform& view = ViewRect();
  const Vector3 worldOffset = view.TransformVector({offset.x, offset.y, 0.0f});
  const Transform* parent = c->parent();
  // Converts a direction, not a point: the parent's origin is taken to world space, shifted and
  // brought back, which cancels the parent's own position and leaves the offset in its scale and
  // rotation.
  const Vector3 local = parent ? parent->InverseTransformPoint(parent->TransformPoint(Vector3::Zero()) + worldOffset)
                               : worldOffset;
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
  // Clamping comes before Changed so that the bars and listeners get the final position.
  Clamp();
  Changed();
}

// Keeps the content covering the viewport where it is larger, and at its top-left otherwise.
void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 correction;
  for (int axis = 0; axis < 2; ++axis) {
    float contentMin, contentSize, viewMin, viewSize;
    Extents(axis, contentMin, contentSize, viewMin, viewSize);
    const float contentMax = contentMin + contentSize;
    const float viewMax = viewMin + viewSize;
    float fix = 0.0f;
    if (contentSize <= viewSize) {
      // Small content rests against the start edge: left, or top.
      fix = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
    } else if (contentMin > viewMin) {
      // A gap at the lower edge: content from 50 to 550 in a viewport from 0 to 200 is moved by
      // -50. Larger content can leave a gap on one side at most, so one correction per axis is
      // enough.
      fix = viewMin - contentMin;
    } else if (contentMax < viewMax) {
      fix = viewMax - contentMax;
    }
    AxisRef(correction, axis) = fix;
  }
  if (correction.x == 0.0f && correction.y == 0.0f) return;
  const Vector3 world = ViewRect().TransformVector({correction.x, correction.y, 0.0f});
  const Transform* parent = c->parent();
  const Vector3 local = parent ? parent->InverseTransformPoint(parent->TransformPoint(Vector3::Zero()) + world) : world;
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
}

float ScrollRect::VisibleFraction(int axis) const {
  float contentMin, contentSize, viewMin, viewSize;
  Extents(axis, contentMin, contentSize, viewMin, viewSize);
  return contentSize > viewSize ? viewSize / contentSize : 1.0f;
}

void ScrollRect::Changed() {
  // The flag and SetValueWithoutNotify keep an update of the bars from coming back as a scroll
  // request. It is cleared before the event below, so a listener may scroll again and the bars
  // still follow.
  if (updatingBars_) return;
  updatingBars_ = true;
  // Bars show the visible share of the content as their handle's size.
  if (Scrollbar* bar = horizontalScrollbar_.Get()) {
    bar->SetSize(VisibleFraction(0));
    bar->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* bar = verticalScrollbar_.Get()) {
    bar->SetSize(VisibleFraction(1));
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  updatingBars_ = false;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  horizontalScrollbar_ = Ref<Scrollbar>(bar);
  if (bar) bar->onValueChanged.Subscribe(this, [this](float v) { if (!updatingBars_) SetHorizontalNormalizedPosition(v); });
  // Gives the new bar the current position and size at once; listeners of onValueChanged are
  // called as well. A null bar just clears the reference.
  Changed();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  verticalScrollbar_ = Ref<Scrollbar>(bar);
  if (bar) bar->onValueChanged.Subscribe(this, [this](float v) { if (!updatingBars_) SetVerticalNormalizedPosition(v); });
  Changed();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !content) return;
  dragging_ = true;
  // From the press, so the content stays under the finger through the drag threshold too.
  dragStartPointer_ = ViewRect().WorldToLocal({data.pressPosition.x, data.pressPosition.y, ViewRect().position().z});
  dragStartContent_ = content->anchoredPosition();
}

// The offset is measured from the press each time, not from the last event. If the pointer runs 50
// past the point where the content stops, the content stays at its edge until the pointer has come
// back those 50.
void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  const Vector2 now = ViewRect().WorldToLocal({data.position.x, data.position.y, ViewRect().position().z});
  // Back to where the drag started, then by the whole drag, so clamping never accumulates.
  content->SetAnchoredPosition(dragStartContent_);
  MoveContent(now - dragStartPointer_);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  // Wheel up shows what is above: the content moves down.
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  // In a view that scrolls one way only, the stronger wheel axis drives it.
  if (vertical && !horizontal) {
    // Both tests are strict, so on a tie the view's own axis keeps its value.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  // With both directions on, each wheel axis drives its own. One step up at sensitivity 20 is an
  // offset of -20 in y, cut short by the clamp at the top.
  MoveContent(delta * scrollSensitivity);
}

}  // namespace engine::ui
