#pragma once
// Reactions that drive an animator by parameter name instead of tweening. Their flags are written
// again whenever they are enabled, because an animator resets its parameters when its object is
// switched off.
#include "platform/animation/animator.h"
#include "toolkit/foundation/screen/orvan_ids.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"

namespace orvan {

class OrvanUIButton;
class OrvanUIToggle;

class ButtonAnimator : public OrvanInteractionBase {
 public:
  static inline const int ShowButton = engine::animation::Animator::StringToHash("showButton");
  static inline const int IsSelectedId = engine::animation::Animator::StringToHash("isSelected");
  static inline const int IsInteractableId = engine::animation::Animator::StringToHash("isInteractable");
  static inline const int Hover = engine::animation::Animator::StringToHash("hover");
  static inline const int ClickId = engine::animation::Animator::StringToHash("Click");
  static inline const int PointerDownId = engine::animation::Animator::StringToHash("pointerDown");

  engine::Ref<engine::animation::Animator> animator;  // authored
  engine::Ref<OrvanUIButton> btn;                     // the button it belongs to

  void SetShowUI(bool value) override;
  void SetIsSelected(bool value) override;
  // Also logs the new flag.
  void SetIsInteractable(bool value) override;
  void SetIsHovering(bool value) override;
  void SetPointerDown(bool value) override;
  void InteractionCall(UIInteractions state) override;
  void ShowOnInit(bool show) override { SetAnimatorBool(ShowButton, show); }
  // Sets the trigger "Click".
  void Click();

 protected:
  // Activation hook: writes the stored flags again.
  void OnEnable() override;
  // First frame: a click of the engine button also sets the trigger.
  void Start() override;
  void SetAnimatorBool(int id, bool value);
};

class ButtonUnlockable : public ButtonAnimator {
 public:
  static inline const int IsUnlockedId = engine::animation::Animator::StringToHash("isUnlocked");

  virtual bool IsUnlocked() const { return isUnlocked_; }
  virtual void SetIsUnlocked(bool value);

 protected:
  void OnEnable() override;

 private:
  bool isUnlocked_ = true;
};

class ToggleAnimator : public OrvanInteractionBase {
 public:
  engine::Ref<engine::animation::Animator> animator;  // authored
  engine::Ref<OrvanUIToggle> toggle;                  // the toggle it belongs to

  void SetShowUI(bool value) override;
  void SetIsSelected(bool value) override;
  void SetIsInteractable(bool value) override;
  void SetIsHovering(bool value) override;
  void SetPointerDown(bool value) override;
  void InteractionCall(UIInteractions state) override;
  void ShowOnInit(bool show) override { SetAnimatorBool(OrvanAnimator::Show, show); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void SetAnimatorBool(int id, bool value);
  void SetSelectedTrigger();
  engine::SubscriptionId clickSubscription_ = 0;
};

}  // namespace orvan
