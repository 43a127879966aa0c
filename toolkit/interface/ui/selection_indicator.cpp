/*
 * Compares the event system's selected object with the marked entry each frame and moves the
 * indicator's rectangle to match. When a direct child of listedOptionsParent becomes selected,
 * SetInteractable subscribes to its presses and PlaceObject positions the rectangle. When the
 * selection is empty or moves to an object outside the list, Unmark drops the subscription and the
 * active flag goes off. The show and active flags are kept here as well as in the animator.
 */
#include "toolkit/interface/ui/selection_indicator.h"

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"

namespace orvan {

void SelectionIndicator::SetAnimatorBool(int id, bool value) {
  if (_animator) _animator->SetBool(id, value);
}

void SelectionIndicator::SetShow(bool value) {
  show_ = value;
  SetAnimatorBool(ShowId, value);
}

void SelectionIndicator::SetIndicatorActive(bool value) {
  indicatorActive_ = value;
  SetAnimatorBool(IndicatorActiveId, value);
}

void SelectionIndicator::Select() {
  if (_animator) _animator->SetTrigger(SelectedId);
}

// Writes the kept flags to the animator again on every enable, so values set while the object was
// disabled reach it too.
void SelectionIndicator::OnEnable() {
  SetShow(show_);
  SetIndicatorActive(indicatorActive_);
}

engine::Routine SelectionIndicator::FirstFrame() {
  indicatorRect_ = dynamic_cast<engine::ui::RectTransform*>(&transform());
  eventSystem_ = engine::ui::EventSystem::current();
  // Waits until the end of the frame so that layout can settle before the first entry's position
  // is read.
  co_await engine::WaitForEndOfFrame();
  if (Selected()) SnaptToFirstSelectable();
  if (visibiltyAutoManaged) SetShow(true);
}

engine::GameObject* SelectionIndicator::Selected() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

bool SelectionIndicator::IsListed(const engine::GameObject& object) const {
  return listedOptionsParent && object.transform().parent() == listedOptionsParent.Get();
}

void SelectionIndicator::Unmark() {
  // Unsubscribing needs the old reference, so it comes before the reset.
  if (interactive_) interactive_->onPointerDown.Unsubscribe(pointerDownSubscription_);
  interactive_.Reset();
  pointerDownSubscription_ = 0;
}

void SelectionIndicator::SnaptToFirstSelectable() { MarkSelection(true); }

void SelectionIndicator::MarkSelection(bool jump) {
  engine::GameObject* selected = Selected();
  if (!selected || !IsListed(*selected)) {
    Unmark();
    SetIndicatorActive(false);
    return;
  }
  if (auto* interactive = selected->GetComponent<OrvanUIInteractive>()) {
    SetInteractable(interactive);
    PlaceObject(interactive->UIRect());
    // Reset only after PlaceObject has moved the rectangle, so the jump goes to the new entry and
    // not to the previous place.
    if (jump && _movementObj) _movementObj->ResetCurrentPosition();
    markedBefore_ = true;
  }
}

void SelectionIndicator::SetInteractable(OrvanUIInteractive* interactive) {
  // The previous entry is released first; otherwise pressing it would still fire Select after the
  // marker had moved on.
  Unmark();
  SetIndicatorActive(true);
  interactive_ = interactive;
  if (interactive)
    pointerDownSubscription_ = interactive->onPointerDown.Subscribe(this, [this](OrvanUIInteractive*) { Select(); });
}

void SelectionIndicator::Update() {
  engine::GameObject* selected = Selected();
  if (!selected) {
    Unmark();
    SetIndicatorActive(false);
  } else if (!interactive_) {
    // Only the first marking jumps; a selection coming back to the list glides to its entry.
    MarkSelection(!markedBefore_);
  } else if (&interactive_->gameObject() == selected) {
    if (IsListed(*selected) && !show_) SetShow(true);
    // Placed again each frame even though the selection is unchanged, so the marker stays with an
    // entry that moves or changes size.
    PlaceObject(interactive_->UIRect());
  } else if (IsListed(*selected)) {
    // Another entry of the list: the follower glides there.
    if (auto* interactive = selected->GetComponent<OrvanUIInteractive>())
      SetInteractable(interactive);
    else
      Unmark();
    PlaceObject(dynamic_cast<engine::ui::RectTransform*>(&selected->transform()));
  } else {
    Unmark();
    SetIndicatorActive(false);
  }
}

// The target's local position is used as the indicator's own, so both need parents that share one
// coordinate frame.
void SelectionIndicator::PlaceObject(engine::ui::RectTransform* target) {
  if (!target || !indicatorRect_) {
    engine::Log::Error("Target RectTransform or Object to Place is not assigned.");
    return;
  }
  const engine::Vector2 size = target->size();
  const engine::Vector2 pivot = target->pivot();
  const engine::Vector2 align = GetPositionAlignment(size);
  indicatorRect_->SetLocalPosition(target->localPosition() +
                                   engine::Vector3(offset.x + align.x - size.x * (0.5f - pivot.x),
                                                   offset.y + align.y - size.y * (0.5f - pivot.y), 0.0f));
}

engine::Vector2 SelectionIndicator::GetPositionAlignment(engine::Vector2 size) const {
  const float w = size.x * 0.5f;
  const float h = size.y * 0.5f;
  const int index = static_cast<int>(alignment);
  // Reading order: columns left, centre, right; rows upper, middle, lower.
  const float columns[3] = {-w, 0.0f, w};
  const float rows[3] = {h, 0.0f, -h};
  // For a 200 by 40 target, index 5 (middle right) gives column 5 % 3 = 2 and row 5 / 3 = 1, so
  // the result is (100, 0); index 6 (lower left) gives (-100, -20).
  return {columns[index % 3], rows[index / 3]};
}

}  // namespace orvan
