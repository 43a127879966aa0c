/*
 * Gathers size wishes from a UI subtree and turns them into rectangles, one axis at a time.
 * ForceRebuildLayoutImmediate drives it: CalculateInputs lets elements compute their sizes from
 * the leaves up, then ApplyLayout lets controllers size and place from the root down. Groups read
 * their children through MinSize, PreferredSize and FlexibleSize and store their own totals with
 * SetTotals, which a parent group reads the same way. Placement relies on those totals, so a
 * group's calculation for an axis has to come before its placement on that axis.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Takes the address of the complete object, as dynamic_cast to void gives it: with multiple
// inheritance an interface pointer and the Component pointer to one object can differ, so
// comparing them directly could miss. An element not found among the components counts as
// disabled.
bool Enabled(const void* element, const GameObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<const void*>(c.get()) == element) return c->IsAlive() && c->enabled();
  }
  return false;
}

// The winning value of one size property among an object's layout elements.
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
  float best = fallback;
  int bestPriority = -1000000;
  for (ILayoutElement* element : rect.gameObject().GetComponents<ILayoutElement>()) {
    if (!Enabled(dynamic_cast<const void*>(element), rect.gameObject())) continue;
    const float value = get(*element);
    // Skipped values leave the field to lower priorities: a LayoutElement of priority 1 that
    // reports -1 does not hide a 120 reported at priority 0. If it reports 80, the 80 wins
    // although it is smaller.
    if (value < 0.0f || !std::isfinite(value)) continue;
    const int priority = element->layoutPriority();
    if (priority > bestPriority) {
      best = value;
      bestPriority = priority;
    } else if (priority == bestPriority) {
      best = std::max(best, value);
    }
  }
  return best;
}

// One enabled LayoutElement with the flag set is enough; a disabled one has no say.
bool IgnoresLayout(const RectTransform& rect) {
  for (const LayoutElement* e : rect.gameObject().GetComponents<LayoutElement>()) {
    if (e->enabled() && e->ignoreLayout) return true;
  }
  return false;
}

void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float MinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float PreferredSize(const RectTransform& rect, int axis) {
  const float preferred =
      axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
  // The two values may come from different elements, so the minimum is enforced here: minimum 50
  // and preferred 30 give 50. LinearLayoutGroup needs this order for its clamp and its blend
  // between the two.
  return std::max(MinSize(rect, axis), preferred);
}

float FlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// The order must match the tuple type of watch_. A field left out of this list can change without
// marking the layout for a rebuild.
bool LayoutElement::LayoutSettingsChanged() {
  return watch_.Changed({ignoreLayout, minWidthValue, minHeightValue, preferredWidthValue, preferredHeightValue,
                         flexibleWidthValue, flexibleHeightValue, priority});
}

// ---------------------------------------------------------------------------------------------
// LayoutGroup

RectTransform& LayoutGroup::rect() const { return static_cast<RectTransform&>(transform()); }

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> children;
  for (size_t i = 0; i < transform().childCount(); ++i) {
    // The cast drops children without a RectTransform. Only the child's own active flag is tested,
    // as ApplyLayout has already turned back at inactive parents.
    auto* child = dynamic_cast<RectTransform*>(transform().GetChild(i));
    if (child && child->gameObject().activeSelf() && !IgnoresLayout(*child)) children.push_back(child);
  }
  return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The anchors form a 3 by 3 grid, so the remainder is the column and the quotient the row.
  // MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + Padding(axis);
  const float available = Axis(rect().size(), axis);
  // Negative when the content is too large, which makes it overhang according to the alignment:
  // 100 available and 140 required, centred, start 20 before the padding edge.
  const float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 delta = child.sizeDelta();
  Vector2 min = child.anchorMin();
  Vector2 max = child.anchorMax();
  // Anchored to the top-left corner, so positions count from the left and top edges.
  SetAxis(min, axis, axis == 0 ? 0.0f : 1.0f);
  SetAxis(max, axis, axis == 0 ? 0.0f : 1.0f);
  child.SetAnchors(min, max);
  SetAxis(delta, axis, size);
  // The size has to be written before the position, because the overload called next reads
  // child.size() to allow for the pivot.
  child.SetSizeDelta(delta);
  SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  Vector2 min = child.anchorMin();
  Vector2 max = child.anchorMax();
  SetAxis(min, axis, axis == 0 ? 0.0f : 1.0f);
  SetAxis(max, axis, axis == 0 ? 0.0f : 1.0f);
  child.SetAnchors(min, max);
  const float size = Axis(child.size(), axis);
  const Vector2 pivot = child.pivot();
  Vector2 anchored = child.anchoredPosition();
  // Moves from the wanted edge to the pivot; y grows upwards, so distances from the top are
  // negative. With position 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
  SetAxis(anchored, axis, axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y));
  child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

bool LinearLayoutGroup::LayoutSettingsChanged() {
  return watch_.Changed({GroupSettings(), spacing, reverseArrangement, childControlWidth, childControlHeight,
                         childForceExpandWidth, childForceExpandHeight});
}

// A child whose size is not controlled offers its current sizeDelta as both minimum and preferred,
// so it neither shrinks nor grows in the calculation unless expansion is forced.
void LinearLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                   float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = MinSize(child, axis);
    preferred = PreferredSize(child, axis);
    flexible = FlexibleSize(child, axis);
  } else {
    min = Axis(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0.0f;
  }
  // Forced expansion gives a weight of at least 1 but keeps a larger one: 0 becomes 1, 3 stays 3.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateAlongAxis(int axis) {
  const float pad = Padding(axis);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
  // True for the width of a column and the height of a row, where children lie side by side with
  // the axis and the largest one decides instead of the sum.
  const bool acrossAxis = vertical_ != (axis == 1);
  const std::vector<RectTransform*> children = Children();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (acrossAxis) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after each child, so the last one is taken back. Children of 50 and 30
  // with spacing 10 add up to 100 and end at 90, plus padding. An empty group keeps just its
  // padding.
  if (!acrossAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void LinearLayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = Axis(rect().size(), axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool acrossAxis = vertical_ != (axis == 1);
  std::vector<RectTransform*> children = Children();
  if (acrossAxis) {
    const float inner = size - Padding(axis);
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // A child without flexibility stops at its preferred size, a flexible one fills the inner
      // space, and neither goes below its minimum. With 180 inside, minimum 20 and preferred 100,
      // the first gets 100 and the second 180.
      const float space = std::clamp(inner, min, flexible > 0.0f ? std::max(min, size) : preferred);
      const float start = StartOffset(axis, space);
      if (control) {
        SetChildAlongAxis(*child, axis, start, space);
      } else {
        const float inCell = (space - Axis(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + inCell);
      }
    }
    return;
  }

  float position = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0.0f;
  // The totals come from CalculateAlongAxis for this same axis and already include the padding.
  const float surplus = size - (axis == 0 ? preferredWidth() : preferredHeight());
  const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  if (surplus > 0.0f) {
    if (totalFlexible == 0.0f) {
      // With nothing flexible to absorb the surplus, the whole block is aligned instead.
      // StartOffset adds the padding itself, so it is subtracted here to avoid counting it twice.
      position = StartOffset(axis, (axis == 0 ? preferredWidth() : preferredHeight()) - Padding(axis));
    } else {
      // Surplus per unit of flexibility: 100 left over with a total of 4 gives 25 to a child of
      // weight 1 and 75 to one of weight 3.
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  const float totalMin = axis == 0 ? minWidth() : minHeight();
  const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
  float minToPreferred = 0.0f;
  // How far all children grow from minimum towards preferred. A size of 150 between totals of 100
  // and 200 gives 0.5, so a child with 40 and 80 gets 60. Equal totals are left at 0, which avoids
  // dividing by zero.
  if (totalMin != totalPreferred) minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

  if (reverseArrangement) std::reverse(children.begin(), children.end());
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      // The child keeps its own size and is aligned inside the slot computed for it; the next
      // position still advances by the whole slot.
      const float inCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, position + inCell);
    }
    position += childSize + spacing;
  }
}

// ---------------------------------------------------------------------------------------------
// Grid

bool GridLayoutGroup::LayoutSettingsChanged() {
  return watch_.Changed({GroupSettings(), cellSize.x, cellSize.y, spacing.x, spacing.y, startCorner, startAxis, constraint,
                         constraintCount});
}

int GridLayoutGroup::ColumnsThatFit() const {
  const float width = rect().size().x;
  // One spacing is added because n columns have n - 1 gaps: width 320 with cells of 100 and
  // spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a column that fits
  // exactly, and at least one column is always reported.
  return std::max(1, static_cast<int>(std::floor((width - Padding(0) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  const int n = static_cast<int>(Children().size());
  const int count = std::max(1, constraintCount);
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    minColumns = preferredColumns = (n + count - 1) / count;
  } else {
    // Aims at a roughly square grid, for example 3 columns for 7 children; the minimum stays at
    // one column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  auto width = [&](int columns) {
    return Padding(0) + (cellSize.x + spacing.x) * columns - (columns > 0 ? spacing.x : 0.0f);
  };
  // The negative flexible size means no opinion, so LayoutProperty passes over it.
  SetTotals(0, width(minColumns), width(std::max(minColumns, preferredColumns)), -1.0f);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(Children().size());
  const int count = std::max(1, constraintCount);
  int rows;
  if (constraint == Constraint::FixedColumnCount) rows = (n + count - 1) / count;
  else if (constraint == Constraint::FixedRowCount) rows = count;
  else rows = (n + ColumnsThatFit() - 1) / ColumnsThatFit();
  const float height = Padding(1) + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0.0f);
  SetTotals(1, height, height, -1.0f);
}

// Works out the whole grid on both calls but writes one axis, so the horizontal pass leaves
// vertical placement alone.
void GridLayoutGroup::SetCells(int axis) {
  const std::vector<RectTransform*> children = Children();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int count = std::max(1, constraintCount);
  int columns, rows;
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    rows = (n + count - 1) / count;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = (n + count - 1) / count;
  } else {
    columns = ColumnsThatFit();
    const float height = rect().size().y;
    rows = std::max(1, static_cast<int>(std::floor((height - Padding(1) + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  int perMainAxis, actualColumns, actualRows;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = columns;
    actualColumns = std::clamp(columns, 1, n);
    // Limits the counts to cells in use, so that alignment centres the filled block: 5 children
    // with 3 per row occupy at most 2 rows.
    actualRows = std::clamp(rows, 1, (n + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = rows;
    actualRows = std::clamp(rows, 1, n);
    actualColumns = std::clamp(columns, 1, (n + perMainAxis - 1) / perMainAxis);
  }
  const Vector2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                         actualRows * cellSize.y + (actualRows - 1) * spacing.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  const int corner = static_cast<int>(startCorner);
  for (int i = 0; i < n; ++i) {
    int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Odd corners are on the right and the last two at the bottom, so the index is mirrored: in 3
    // columns, x 0 becomes 2.
    if (corner % 2 == 1) x = actualColumns - 1 - x;
    if (corner / 2 == 1) y = actualRows - 1 - y;
    if (axis == 0) SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    else SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// ---------------------------------------------------------------------------------------------
// Fitter and rebuild

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  auto& rt = static_cast<RectTransform&>(transform());
  // Reads sizes reported by elements on this same object, such as a layout group, so they must
  // have been calculated for this axis already.
  rt.SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? MinSize(rt, axis) : PreferredSize(rt, axis));
}

namespace {

bool Live(const GameObject& object) { return object.activeInHierarchy(); }

void CalculateInputs(RectTransform& rect, int axis) {
  if (!Live(rect.gameObject())) return;
  // Children come first, because a group's totals are built from what its children report.
  for (size_t i = 0; i < rect.childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) CalculateInputs(*child, axis);
  }
  for (ILayoutElement* element : rect.gameObject().GetComponents<ILayoutElement>()) {
    if (axis == 0) element->CalculateLayoutInputHorizontal();
    else element->CalculateLayoutInputVertical();
  }
}

void ApplyLayout(RectTransform& rect, int axis) {
  if (!Live(rect.gameObject())) return;
  std::vector<ILayoutController*> controllers = rect.gameObject().GetComponents<ILayoutController>();
  // Self-sizing controllers go first, since a group on the same object places its children by the
  // object's size. The stable sort keeps component order otherwise.
  std::stable_sort(controllers.begin(), controllers.end(), [](ILayoutController* a, ILayoutController* b) {
    return a->controlsOwnSize() && !b->controlsOwnSize();
  });
  for (ILayoutController* controller : controllers) {
    if (!Enabled(dynamic_cast<const void*>(controller), rect.gameObject())) continue;
    if (axis == 0) controller->SetLayoutHorizontal();
    else controller->SetLayoutVertical();
  }
  // Children follow their parent, because nested groups divide the size the parent has just given
  // them.
  for (size_t i = 0; i < rect.childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) ApplyLayout(*child, axis);
  }
}

}  // namespace

void ForceRebuildLayoutImmediate(RectTransform& root) {
  // Width is applied to the whole subtree before any height is gathered, so heights can depend on
  // final widths.
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(root, axis);
    ApplyLayout(root, axis);
  }
}

}  // namespace engine::ui
