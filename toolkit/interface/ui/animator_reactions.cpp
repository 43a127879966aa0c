#include "toolkit/interface/ui/animator_reactions.h"

#include "platform/engine/base/log.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace orvan {

// ---- ButtonAnimator ----

void ButtonAnimator::SetAnimatorBool(int id, bool value) {
  if (animator) animator->SetBool(id, value);
}

void ButtonAnimator::SetShowUI(bool value) {
  OrvanInteractionBase::SetShowUI(value);
  SetAnimatorBool(ShowButton, value);
}

void ButtonAnimator::SetIsSelected(bool value) {
  OrvanInteractionBase::SetIsSelected(value);
  SetAnimatorBool(IsSelectedId, value);
}

void ButtonAnimator::SetIsInteractable(bool value) {
  OrvanInteractionBase::SetIsInteractable(value);
  engine::Log::Info(std::string("IsInteractable") + (value ? "True" : "False"));
  SetAnimatorBool(IsInteractableId, value);
}

void ButtonAnimator::SetIsHovering(bool value) {
  OrvanInteractionBase::SetIsHovering(value);
  SetAnimatorBool(Hover, value);
}

void ButtonAnimator::SetPointerDown(bool value) {
  OrvanInteractionBase::SetPointerDown(value);
  SetAnimatorBool(PointerDownId, value);
}

void ButtonAnimator::InteractionCall(UIInteractions state) {
  switch (state) {
    case UIInteractions::Default:
    case UIInteractions::None:
      SetIsHovering(false);
      break;
    case UIInteractions::OnPointerEnter:
      SetIsHovering(true);
      break;
    case UIInteractions::Click:
      Click();
      break;
    case UIInteractions::OnPointerDown:
    case UIInteractions::Custom:
      break;
  }
}

void ButtonAnimator::Click() {
  if (animator) animator->SetTrigger(ClickId);
}

void ButtonAnimator::OnEnable() {
  SetShowUI(ShowUI());
  SetIsSelected(IsSelected());
  SetIsInteractable(OrvanInteractionBase::IsInteractable());
}

void ButtonAnimator::Start() {
  if (btn && btn->Btn()) btn->Btn()->onClick.Subscribe(this, [this] { Click(); });
}

// ---- ButtonUnlockable ----

void ButtonUnlockable::SetIsUnlocked(bool value) {
  isUnlocked_ = value;
  SetAnimatorBool(IsUnlockedId, value);
}

void ButtonUnlockable::OnEnable() {
  ButtonAnimator::OnEnable();
  SetIsUnlocked(isUnlocked_);
}

// ---- ToggleAnimator ----

void ToggleAnimator::SetAnimatorBool(int id, bool value) {
  if (animator) animator->SetBool(id, value);
}

void ToggleAnimator::SetSelectedTrigger() {
  if (animator) animator->SetTrigger(OrvanAnimator::Selected);
}

void ToggleAnimator::SetShowUI(bool value) {
  OrvanInteractionBase::SetShowUI(value);
  SetAnimatorBool(OrvanAnimator::Show, value);
}

void ToggleAnimator::SetIsSelected(bool value) {
  OrvanInteractionBase::SetIsSelected(value);
  SetAnimatorBool(OrvanAnimator::IsSelected, value);
}

void ToggleAnimator::SetIsInteractable(bool value) {
  OrvanInteractionBase::SetIsInteractable(value);
  SetAnimatorBool(OrvanAnimator::IsInteractable, value);
}

void ToggleAnimator::SetIsHovering(bool value) {
  OrvanInteractionBase::SetIsHovering(value);
  SetAnimatorBool(OrvanAnimator::Hover, value);
}

void ToggleAnimator::SetPointerDown(bool value) {
  OrvanInteractionBase::SetPointerDown(value);
  SetAnimatorBool(OrvanAnimator::PointerDown, value);
}

void ToggleAnimator::InteractionCall(UIInteractions state) {
  switch (state) {
    case UIInteractions::Default:
    case UIInteractions::None:
      SetIsHovering(false);
      break;
    case UIInteractions::OnPointerEnter:
      SetIsHovering(true);
      break;
    case UIInteractions::Click:
      SetSelectedTrigger();
      break;
    case UIInteractions::OnPointerDown:
    case UIInteractions::Custom:
      break;
  }
}

void ToggleAnimator::OnEnable() {
  SetShowUI(ShowUI());
  SetIsSelected(IsSelected());
  SetIsInteractable(OrvanInteractionBase::IsInteractable());
  if (toggle)
    clickSubscription_ = toggle->onInteractiveUIClicked.Subscribe(this, [this](OrvanUIInteractive*) { SetSelectedTrigger(); });
}

void ToggleAnimator::OnDisable() {
  if (toggle) toggle->onInteractiveUIClicked.Unsubscribe(clickSubscription_);
  clickSubscription_ = 0;
}

void ToggleAnimator::Start() {
  engine::ui::Toggle* engineToggle = toggle ? toggle->Toggle() : nullptr;
  if (!engineToggle) return;
  engineToggle->onValueChanged.Subscribe(this, [this](bool isOn) { SetAnimatorBool(OrvanAnimator::IsOn, isOn); });
  SetAnimatorBool(OrvanAnimator::IsOn, engineToggle->isOn());
}

}  // namespace orvan
