#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; groups place their
// children by them; fitters size an element to its content.
//
// A rebuild runs four passes over a subtree, as widths decide heights (wrapped text): widths
// are gathered bottom-up and applied top-down, then the same for heights.
#include <vector>

#include <tuple>

#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/ui/layout_rebuilder.h"

namespace engine::ui {

class RectTransform;

// Something that reports sizes to layout. Negative values mean "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual float flexibleHeight() const { return -1.0f; }
  // The element with the highest priority on an object wins; ties take the larger value.
  virtual int layoutPriority() const { return 0; }
};

// Something that sets sizes or positions during the apply passes.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Controllers of one object run self-sizing ones first.
  virtual bool controlsOwnSize() const { return false; }
};

// Per-object overrides of the sizes other elements report.
class LayoutElement : public Component, public ILayoutElement, public ILayoutSettings {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1.0f;
  float minHeightValue = -1.0f;
  float preferredWidthValue = -1.0f;
  float preferredHeightValue = -1.0f;
  float flexibleWidthValue = -1.0f;
  float flexibleHeightValue = -1.0f;
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
  bool LayoutSettingsChanged() override;

 protected:
  void OnEnable() override { WatchLayoutSettings(*this, *this); }
  void OnDisable() override { UnwatchLayoutSettings(*this); }

 private:
  FieldWatch<std::tuple<bool, float, float, float, float, float, float, int>> watch_;
};

// The sizes layout uses for an object along an axis (0 x, 1 y): the winning element's value,
// 0 when none has an opinion; preferred is never below minimum.
float MinSize(const RectTransform& rect, int axis);
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Nine points, reading order: upper-left 0 ... lower-right 8.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, public ILayoutSettings {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

 protected:
  void OnEnable() override { WatchLayoutSettings(*this, *this); }
  void OnDisable() override { UnwatchLayoutSettings(*this); }
  // The padding and alignment, for the settings every group watches.
  std::tuple<float, float, float, float, TextAnchor> GroupSettings() const {
    return {padding.left, padding.right, padding.top, padding.bottom, childAlignment};
  }
  RectTransform& rect() const;
  // Active children that take part in layout, in sibling order.
  std::vector<RectTransform*> Children() const;
  float Padding(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
  float AlignmentOnAxis(int axis) const;
  // Where content of the given size (without padding) starts, from the left or top edge.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child from the left (x) or top (y) edge; with a size, also sets that size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);
  void SetTotals(int axis, float min, float preferred, float flexible);

 private:
  float totalMin_[2] = {0.0f, 0.0f};
  float totalPreferred_[2] = {0.0f, 0.0f};
  float totalFlexible_[2] = {0.0f, 0.0f};
};

// A row (horizontal) or a column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool reverseArrangement = false;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void CalculateLayoutInputHorizontal() override { CalculateAlongAxis(0); }
  void CalculateLayoutInputVertical() override { CalculateAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
  bool LayoutSettingsChanged() override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  void CalculateAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  bool vertical_;
  FieldWatch<std::tuple<std::tuple<float, float, float, float, TextAnchor>, float, bool, bool, bool, bool, bool>> watch_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCells(0); }
  void SetLayoutVertical() override { SetCells(1); }
  bool LayoutSettingsChanged() override;

 private:
  int ColumnsThatFit() const;
  void SetCells(int axis);
  FieldWatch<std::tuple<std::tuple<float, float, float, float, TextAnchor>, float, float, float, float, Corner, Axis,
                        Constraint, int>>
      watch_;
};

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public Component, public ILayoutController, public ILayoutSettings {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool controlsOwnSize() const override { return true; }
  bool LayoutSettingsChanged() override { return watch_.Changed({horizontalFit, verticalFit}); }

 protected:
  void OnEnable() override { WatchLayoutSettings(*this, *this); }
  void OnDisable() override { UnwatchLayoutSettings(*this); }

 private:
  void Fit(int axis);
  FieldWatch<std::tuple<FitMode, FitMode>> watch_;
};

// Runs the four layout passes over a subtree now.
void ForceRebuildLayoutImmediate(RectTransform& root);

}  // namespace engine::ui
