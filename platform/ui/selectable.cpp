/*
 * Keeps a per-world list of enabled controls, works out each control's visual state and moves the
 * selection between them. Pointer and selection handlers change flags and then call Evaluate,
 * which derives one state from the flags and hands it to DoStateTransition. LateUpdate repeats the
 * derivation to catch changes that no handler reported. A move event picks a target by the
 * navigation mode, either a fixed reference or a geometric search over the list, and Navigate
 * selects it only if it can take the selection.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world_local.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

namespace {

WorldLocal<std::vector<Ref<Selectable>>> gSelectables;

// The point of a rectangle's edge in a local direction (the centre for no direction).
Vector3 PointOnRectEdge(const Rect& rect, Vector2 direction) {
  // Dividing by the larger component puts the point on the border, not on a circle. For a 100 by
  // 40 rectangle centred at the origin, (3, 4) becomes (0.75, 1) and gives (37.5, 20), on the top
  // edge.
  const float largest = std::max(std::fabs(direction.x), std::fabs(direction.y));
  if (largest == 0.0f) return Vector3(rect.Center());
  direction = direction / largest;
  const Vector2 p = rect.Center() + Vector2::Scale(rect.Size(), direction * 0.5f);
  return {p.x, p.y, 0.0f};
}

}  // namespace

Color ColorBlock::For(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted: return highlighted;
    case SelectionState::Pressed: return pressed;
    case SelectionState::Selected: return selected;
    case SelectionState::Disabled: return disabled;
    // Normal leaves the switch, so a value outside the enum also gets the normal colour.
    case SelectionState::Normal: break;
  }
  return normal;
}

// The cast is unchecked: a selectable must sit on an object whose transform is a RectTransform.
RectTransform& Selectable::rectTransform() const { return static_cast<RectTransform&>(transform()); }

std::vector<Selectable*> Selectable::AllSelectables() {
  std::vector<Selectable*> out;
  for (const Ref<Selectable>& s : gSelectables.Get()) {
    if (s) out.push_back(s.Get());
  }
  return out;
}

Selectable* Selectable::FirstActiveIn(GameObject& root) {
  // An inactive object hides its whole subtree, so the search stops here without visiting the
  // children.
  if (!root.activeInHierarchy()) return nullptr;
  for (Selectable* s : root.GetComponents<Selectable>()) {
    if (s->enabled() && s->IsInteractable()) return s;
  }
  for (size_t i = 0; i < root.childCount(); ++i) {
    if (Selectable* found = FirstActiveIn(*root.child(i))) return found;
  }
  return nullptr;
}

void Selectable::OnEnable() {
  gSelectables->emplace_back(this);
  Evaluate();
}

void Selectable::OnDisable() {
  // Empty references are dropped in the same pass as this control's own entry.
  std::erase_if(*gSelectables, [this](const Ref<Selectable>& s) { return !s || s.Get() == this; });
  // The flags are cleared before Evaluate, so a control disabled while held or hovered does not
  // come back pressed or highlighted.
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  Evaluate();
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  // Tests the combined state, not the argument: passing true under a blocking canvas group still
  // gives up the selection.
  if (!IsInteractable()) {
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject() == &gameObject()) {
      events->SetSelectedGameObject(nullptr);
    }
  }
  Evaluate();
}

bool Selectable::IsInteractable() const { return interactable_ && EffectiveGroupState(gameObject()).interactable; }

// The order of the tests is the priority: a control that is held, selected and hovered at once
// shows Pressed, and Disabled beats them all.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Applies the state even when it has not changed, so edited colours show up at the next call.
void Selectable::Evaluate() {
  shown_ = currentSelectionState();
  DoStateTransition(*shown_);
}

void Selectable::LateUpdate() {
  // An empty shown_ differs from every state, so a control that has shown nothing yet is evaluated
  // here.
  if (currentSelectionState() != shown_) Evaluate();
}

void Selectable::DoStateTransition(SelectionState state) {
  if (Graphic* graphic = targetGraphic.Get()) graphic->color = colors.For(state);
}

void Selectable::Select() {
  EventSystem* events = EventSystem::current();
  // A request made while the event system is already changing the selection is dropped, not
  // queued.
  if (!events || events->alreadySelecting()) return;
  events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
  // Set even when the control is not interactable; Disabled hides it until the control becomes
  // interactable again.
  isPointerDown_ = true;
  Evaluate();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  isPointerDown_ = false;
  Evaluate();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  Evaluate();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  Evaluate();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  Evaluate();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  Evaluate();
}

Selectable* Selectable::FindSelectable(Vector3 direction) const {
  direction = direction.Normalized();
  // The edge point is chosen in the control's own space, so the world direction is first turned
  // back by its rotation.
  const Vector3 local = Quaternion::Inverse(transform().rotation()) * direction;
  const Vector3 from = transform().TransformPoint(PointOnRectEdge(rectTransform().rect(), {local.x, local.y}));
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* other : AllSelectables()) {
    if (other == this || !other->IsInteractable() || !other->gameObject().activeInHierarchy() ||
        other->navigation.mode == Navigation::Mode::None) {
      continue;
    }
    const Vector3 center = other->transform().TransformPoint(Vector3(other->rectTransform().rect().Center()));
    const Vector3 toward = center - from;
    const float along = Vector3::Dot(direction, toward);
    // Skips centres behind or level with the starting point. It also keeps the division below from
    // meeting a zero distance.
    if (along <= 0.0f) continue;
    // Favour what is ahead and near: the cosine over the distance.
    const float score = along / toward.SqrMagnitude();
    // Looking right, a centre 100 ahead scores 100 / 10000 = 0.01, and one 50 ahead and 50 aside
    // scores 50 / 5000 = 0.01 too. The strict comparison gives such a tie to the control enabled
    // first.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
  // An explicit neighbour is returned unchecked and may be null; Navigate does the checking.
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.left.Get();
  if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic) {
    // Left is taken along the control's own axes, so a rotated control searches in its rotated
    // direction.
    return FindSelectable(transform().rotation() * Vector3::Left());
  }
  return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.right.Get();
  if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic) {
    return FindSelectable(transform().rotation() * Vector3::Right());
  }
  return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.up.Get();
  if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic) {
    return FindSelectable(transform().rotation() * Vector3::Up());
  }
  return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.down.Get();
  if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic) {
    return FindSelectable(transform().rotation() * Vector3::Down());
  }
  return nullptr;
}

void Selectable::Navigate(Selectable* target) {
  // Without a usable target the selection stays where it is.
  if (target && target->gameObject().activeInHierarchy() && target->IsInteractable()) target->Select();
}

void Selectable::OnMove(AxisEventData& data) {
  switch (data.moveDir) {
    case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

}  // namespace engine::ui
