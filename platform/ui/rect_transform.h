#pragma once
// RectTransform: a transform that places a rectangle inside its parent's rectangle.
//
// Anchors (fractions of the parent rectangle) give a reference area; sizeDelta is added to the
// anchors' span to give the size, and anchoredPosition places the pivot relative to the
// anchors' reference point. The object's local position is derived from these, so moving the
// local position (a tween does that) moves the anchored position by the same amount.
//
// Call Refresh after changing a parent's size: it re-applies the subtree and tells listeners
// whose size changed. Setters refresh their own subtree at once, and mark layout for a rebuild
// (see layout_rebuilder.h); a setter given the value it holds does nothing.
#include <array>

#include "platform/engine/event.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/transform.h"

namespace engine::ui {

// Components that want to hear when their object's rectangle changes size.
class IRectSizeListener {
 public:
  virtual ~IRectSizeListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetAnchoredPosition(Vector2 value);

  // Edges relative to the anchors: lower-left and upper-right.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // Size along one axis (0 x, 1 y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in its own local space: the pivot is the origin.
  Rect rect() const;
  Vector2 size() const { return rect().Size(); }
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // A world point (on the rectangle's plane) in this rectangle's local space.
  Vector2 WorldToLocal(Vector3 world) const;
  bool ContainsWorldPoint(Vector3 world) const;

  RectTransform* parentRect() const;

  // Re-applies this subtree to the parents' current sizes; tells listeners whose size changed.
  void Refresh();

  Event<RectTransform&> onSizeChanged;

 protected:
  // Being switched on or off, a new parent and a change among the children all mark layout.
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void OnTransformChildrenChanged() override;

 private:
  // After a setter changed a value: re-applies the subtree and marks layout.
  void Changed();
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;
  // Picks up moves made through the local position since the last apply.
  void SyncFromLocalPosition() const;
  void Apply();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 appliedLocal_;
  Vector2 lastSize_{-1.0f, -1.0f};
  bool applied_ = false;
};

}  // namespace engine::ui
