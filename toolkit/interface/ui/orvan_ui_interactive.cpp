/*
 * Turns pointer events into a stack of states and plays its top on the reactions. Pressing and
 * hovering push a state, releasing and leaving remove it, and each of these changes replays the
 * top; a click is played directly. The shown and interactable flags reach the reactions once
 * Initiate has collected them, and the engine control through SyncEngineInteractable.
 */
#include "toolkit/interface/ui/orvan_ui_interactive.h"

#include <algorithm>

namespace orvan {

void OrvanUIInteractive::OnCreated() {
  if (!instantiated_) Initiate();
}

void OrvanUIInteractive::OnDeactivated() { uIInteractions_.assign(1, UIInteractions::Default); }

void OrvanUIInteractive::Initiate() {
  reactions_.clear();
  for (OrvanInteractionBase* reaction : GetComponentsInChildren<OrvanInteractionBase>(false))
    reactions_.emplace_back(reaction);
  // Set before SetShowUI, which passes the flag to the reactions only when this is true.
  instantiated_ = true;
  SetShowUI(showOnInit);
  for (auto& reaction : reactions_)
    if (reaction) reaction->ShowOnInit(showOnInit);
}

void OrvanUIInteractive::SetIsInteractable(bool value) {
  isInteractable_ = value;
  if (instantiated_)
    for (auto& reaction : reactions_)
      if (reaction) reaction->SetIsInteractable(value);
  SyncEngineInteractable();
}

void OrvanUIInteractive::SetShowUI(bool value) {
  showUI_ = value;
  // showUI_ is already updated, so hiding resets the stack but plays nothing, while showing an
  // interactable control plays Default.
  RemoveLastInteraction();
  if (instantiated_)
    for (auto& reaction : reactions_)
      if (reaction) reaction->SetShowUI(value);
  SyncEngineInteractable();
}

void OrvanUIInteractive::SyncEngineInteractable() {
  if (engine::ui::Selectable* control = Selectable()) control->SetInteractable(IsInteractable());
}

void OrvanUIInteractive::CallOnReactions(UIInteractions state) {
  // A copy: a reaction may change the control while it plays.
  const auto reactions = reactions_;
  for (const auto& reaction : reactions)
    if (reaction) reaction->InteractionCall(state);
}

void OrvanUIInteractive::PlayTweenUIInteractionTween(UIInteractions state) {
  if (IsInteractable()) CallOnReactions(state);
}

void OrvanUIInteractive::RemoveLastInteraction() {
  uIInteractions_.assign(1, UIInteractions::Default);
  PlayTop();
}

void OrvanUIInteractive::RemoveInteraction(UIInteractions state) {
  // The first entry (Default) stays: the stack is never empty.
  auto at = std::find(uIInteractions_.begin() + 1, uIInteractions_.end(), state);
  // From [Default, OnPointerEnter, OnPointerDown], removing OnPointerDown leaves OnPointerEnter on
  // top, so a released control returns to its hover look. A state not found only replays the top.
  if (at != uIInteractions_.end()) uIInteractions_.erase(at);
  PlayTop();
}

void OrvanUIInteractive::OnHoverOn() {
  isHovering_ = true;
  uIInteractions_.push_back(UIInteractions::OnPointerEnter);
  PlayTop();
  onInteractiveUIHoverEnter.Invoke(this);
}

void OrvanUIInteractive::OnHoverOff(bool removeAll) {
  onInteractiveUIHoverExit.Invoke(this);
  if (removeAll) {
    // Drops repeated entries too: [Default, OnPointerEnter, OnPointerEnter] becomes [Default],
    // where RemoveInteraction would leave one hover entry.
    std::erase(uIInteractions_, UIInteractions::OnPointerEnter);
    PlayTop();
  } else {
    RemoveInteraction(UIInteractions::OnPointerEnter);
  }
}

void OrvanUIInteractive::OnPointerDown(engine::ui::PointerEventData&) {
  if (!IsInteractable()) return;
  uIInteractions_.push_back(UIInteractions::OnPointerDown);
  PlayTop();
  onPointerDown.Invoke(this);
}

void OrvanUIInteractive::OnPointerUp(engine::ui::PointerEventData&) {
  if (!IsInteractable()) return;
  RemoveInteraction(UIInteractions::OnPointerDown);
  onPointerUp.Invoke(this);
}

void OrvanUIInteractive::OnPointerEnter(engine::ui::PointerEventData&) {
  if (!IsInteractable()) return;
  OnHoverOn();
}

void OrvanUIInteractive::OnPointerExit(engine::ui::PointerEventData&) {
  if (IsInteractable()) OnHoverOff(false);
  // OnHoverOff leaves this flag alone, so it is cleared here, also when the control is not
  // interactable.
  isHovering_ = false;
}

void OrvanUIInteractive::OnPointerClick(engine::ui::PointerEventData&) {
  if (!IsInteractable()) return;
  // Click is not pushed, so the stack still describes only hover and press.
  CallOnReactions(UIInteractions::Click);
  onInteractiveUIClicked.Invoke(this);
}

void OrvanUIInteractive::OnSelect() { onSelect.Invoke(this); }
void OrvanUIInteractive::OnDeselect() { onDeselect.Invoke(this); }

}  // namespace orvan
