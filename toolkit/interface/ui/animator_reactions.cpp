/*
 * Passes interaction state on to animator parameters for buttons, unlockable buttons and toggles.
 * Each flag setter stores the value through the base class and then writes the matching animator
 * bool, so the stored flag can be replayed on enabling. Clicks arrive either as an interaction or
 * from the control's own event, and both end in a trigger. A missing animator is tolerated: the
 * flags are still stored.
 */
#include "toolkit/interface/ui/animator_reactions.h"

#include "platform/engine/base/log.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace orvan {

// ---- AnimatorReaction ----

void AnimatorReaction::SetAnimatorBool(int id, bool value) {
  if (animator) animator->SetBool(id, value);
}

void AnimatorReaction::SetShowUI(bool value) {
  OrvanInteractionBase::SetShowUI(value);
  SetAnimatorBool(parameters_.show, value);
}

void AnimatorReaction::SetIsSelected(bool value) {
  OrvanInteractionBase::SetIsSelected(value);
  SetAnimatorBool(parameters_.isSelected, value);
}

void AnimatorReaction::SetIsInteractable(bool value) {
  OrvanInteractionBase::SetIsInteractable(value);
  SetAnimatorBool(parameters_.isInteractable, value);
}

void AnimatorReaction::SetIsHovering(bool value) {
  OrvanInteractionBase::SetIsHovering(value);
  SetAnimatorBool(parameters_.hover, value);
}

void AnimatorReaction::SetPointerDown(bool value) {
  OrvanInteractionBase::SetPointerDown(value);
  SetAnimatorBool(parameters_.pointerDown, value);
}

void AnimatorReaction::InteractionCall(UIInteractions state) {
  switch (state) {
    case UIInteractions::Default:
    case UIInteractions::None:
      SetIsHovering(false);
      break;
    case UIInteractions::OnPointerEnter:
      SetIsHovering(true);
      break;
    case UIInteractions::Click:
      Clicked();
      break;
    // Neither state touches the animator here; the pressed bool changes only through
    // SetPointerDown.
    case UIInteractions::OnPointerDown:
    case UIInteractions::Custom:
      break;
  }
}

void AnimatorReaction::OnEnable() {
  // These calls are virtual, so a subclass's setter runs too, and enabling a ButtonAnimator also
  // logs its flag. Hover and pointer-down are not replayed.
  SetShowUI(ShowUI());
  SetIsSelected(IsSelected());
  // The qualified name reads the base class's answer and bypasses any override of IsInteractable.
  SetIsInteractable(OrvanInteractionBase::IsInteractable());
}

// ---- ButtonAnimator ----

void ButtonAnimator::SetIsInteractable(bool value) {
  engine::Log::Info(std::string("IsInteractable") + (value ? "True" : "False"));
  AnimatorReaction::SetIsInteractable(value);
}

void ButtonAnimator::Click() {
  if (animator) animator->SetTrigger(ClickId);
}

void ButtonAnimator::Start() {
  if (btn && btn->Btn()) btn->Btn()->onClick.Subscribe(this, [this] { Click(); });
}

// ---- ButtonUnlockable ----

void ButtonUnlockable::SetIsUnlocked(bool value) {
  // Stored even when no animator is set, so OnEnable can write it later.
  isUnlocked_ = value;
  SetAnimatorBool(IsUnlockedId, value);
}

void ButtonUnlockable::OnEnable() {
  ButtonAnimator::OnEnable();
  SetIsUnlocked(isUnlocked_);
}

// ---- ToggleAnimator ----

void ToggleAnimator::Clicked() {
  if (animator) animator->SetTrigger(OrvanAnimator::Selected);
}

void ToggleAnimator::OnEnable() {
  AnimatorReaction::OnEnable();
  // Paired with OnDisable: subscribing on each enable without removing the old handler would set
  // the trigger several times per click.
  if (toggle)
    clickSubscription_ = toggle->onInteractiveUIClicked.Subscribe(this, [this](OrvanUIInteractive*) { Clicked(); });
}

void ToggleAnimator::OnDisable() {
  if (toggle) toggle->onInteractiveUIClicked.Unsubscribe(clickSubscription_);
  clickSubscription_ = 0;
}

void ToggleAnimator::Start() {
  engine::ui::Toggle* engineToggle = toggle ? toggle->Toggle() : nullptr;
  if (!engineToggle) return;
  engineToggle->onValueChanged.Subscribe(this, [this](bool isOn) { SetAnimatorBool(OrvanAnimator::IsOn, isOn); });
  // The event reports changes only, so the toggle's starting state has to be written once by hand.
  SetAnimatorBool(OrvanAnimator::IsOn, engineToggle->isOn());
}

}  // namespace orvan
