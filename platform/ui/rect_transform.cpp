/*
 * Computes a rectangle's size and local position from its anchors, pivot, size delta and anchored
 * position. A setter first takes in outside moves of the local position, returns if nothing
 * differs, and otherwise stores the value and calls Changed, which re-applies the subtree from the
 * top down and marks layout. The size is not stored as truth but worked out from the parent chain
 * on each call to rect(); lastSize_ serves just to detect a resize.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/ui/layout_rebuilder.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// Without a RectTransform parent the size is zero, so the anchors' span adds nothing and sizeDelta
// alone is the size.
Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->rect().Size() : Vector2{};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  const Rect parent = p->rect();
  // The reference point lies between the anchors at the pivot's fraction. Anchors 0 to 1 with
  // pivot 0.5 give 0.5; in a parent running from -100 to 100 that is -100 + 200 * 0.5 = 0.
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.Min() + Vector2::Scale(parent.Size(), anchor);
}

// Compares the local position with the one last written by Apply and adds the difference: written
// at x 10 and since moved to 15, the anchored position grows by 5. It is const, with mutable
// fields, so that the getter can catch up too.
void RectTransform::SyncFromLocalPosition() const {
  const Vector3 local = localPosition();
  const Vector2 now{local.x, local.y};
  if (now.x != appliedLocal_.x || now.y != appliedLocal_.y) {
    anchoredPosition_ += now - appliedLocal_;
    appliedLocal_ = now;
  }
}

Vector2 RectTransform::anchoredPosition() const {
  SyncFromLocalPosition();
  return anchoredPosition_;
}

void RectTransform::Apply() {
  SyncFromLocalPosition();
  const Vector2 p = AnchorReference() + anchoredPosition_;
  SetLocalPosition({p.x, p.y, localPosition().z});
  // Recording what was just written keeps the next sync from taking this write for an outside
  // move.
  appliedLocal_ = p;
  applied_ = true;
}

void RectTransform::Refresh() {
  Apply();
  const Vector2 now = size();
  const bool resized = now.x != lastSize_.x || now.y != lastSize_.y;
  lastSize_ = now;
  // Children are refreshed even when this size is unchanged, since a new pivot shifts the parent
  // rectangle they are placed in. They come before the listeners, which therefore see a subtree
  // already in place. A child that is a plain Transform is skipped with all below it.
  for (size_t i = 0; i < childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->Refresh();
  }
  if (!resized) return;
  MarkLayoutForRebuild(*this);
  for (IRectSizeListener* listener : GetComponents<IRectSizeListener>()) listener->OnRectTransformDimensionsChange();
  onSizeChanged.Invoke(*this);
}

namespace {
// Exact, unlike Vector2's ==: once applied, a setter given the value it holds does nothing.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void RectTransform::Changed() {
  Refresh();
  MarkLayoutForRebuild(*this);
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax_); }

void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SyncFromLocalPosition();
  // Until the first Apply, even an equal value goes through, so that setting a default still
  // places the object.
  if (applied_ && Same(min, anchorMin_) && Same(max, anchorMax_)) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 value) {
  SyncFromLocalPosition();
  if (applied_ && Same(value, pivot_)) return;
  pivot_ = value;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  SyncFromLocalPosition();
  if (applied_ && Same(value, sizeDelta_)) return;
  sizeDelta_ = value;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  // Needed before the assignment: a pending outside move would otherwise be added on top of the
  // new value by the sync inside Apply.
  SyncFromLocalPosition();
  if (applied_ && Same(value, anchoredPosition_)) return;
  anchoredPosition_ = value;
  Changed();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

// Moves the lower-left edges and leaves the upper-right ones in place. With pivot 0.5, size delta
// 100 and anchored position 0, going from -50 to -30 is a change of 20: the size delta becomes 80
// and the position 10, so the far edge is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 change = value - offsetMin();
  if (applied_ && Same(change, Vector2::Zero())) return;
  sizeDelta_ -= change;
  anchoredPosition_ += Vector2::Scale(change, Vector2::One() - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 change = value - offsetMax();
  if (applied_ && Same(change, Vector2::Zero())) return;
  sizeDelta_ += change;
  anchoredPosition_ += Vector2::Scale(change, pivot_);
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
  // The size delta makes up the gap between the anchors' span and the wanted size: a span of 400
  // and a value of 300 give -100. Later changes of the parent's size still alter the result.
  const Vector2 span = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_);
  Vector2 delta = sizeDelta_;
  if (axis == 0) delta.x = value - span.x;
  else delta.y = value - span.y;
  SetSizeDelta(delta);
}

void RectTransform::OnEnable() { MarkLayoutForRebuild(*this); }

void RectTransform::OnDisable() { MarkLayoutForRebuild(*this); }

void RectTransform::OnTransformParentChanged() { Changed(); }

void RectTransform::OnTransformChildrenChanged() { MarkLayoutForRebuild(*this); }

Rect RectTransform::rect() const {
  const Vector2 s = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
          Vector3{r.XMax(), r.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
  const Vector3 local = InverseTransformPoint(world);
  return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
  const Rect r = rect();
  const Vector2 p = WorldToLocal(world);
  // Closed on every edge.
  return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

}  // namespace engine::ui
