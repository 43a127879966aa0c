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

// What the button and toggle animators share: each interaction flag goes to an animator bool, a
// pointer entering or leaving sets the hover flag, and a click is the subclass's own.
class AnimatorReaction : public OrvanInteractionBase {
 public:
  // The animator bools the flags go to.
  struct Parameters {
    int show, isSelected, isInteractable, hover, pointerDown;
  };

  engine::Ref<engine::animation::Animator> animator;  // authored

  void SetShowUI(bool value) override;
  void SetIsSelected(bool value) override;
  void SetIsInteractable(bool value) override;
  void SetIsHovering(bool value) override;
  void SetPointerDown(bool value) override;
  void InteractionCall(UIInteractions state) override;
  void ShowOnInit(bool show) override { SetAnimatorBool(parameters_.show, show); }

 protected:
  explicit AnimatorReaction(Parameters parameters) : parameters_(parameters) {}
  // The Click interaction.
  virtual void Clicked() = 0;
  // Activation hook: writes the stored flags again.
  void OnEnable() override;
  void SetAnimatorBool(int id, bool value);

 private:
  Parameters parameters_;
};

class ButtonAnimator : public AnimatorReaction {
 public:
  static inline const int ShowButton = engine::animation::Animator::StringToHash("showButton");
  static inline const int IsSelectedId = engine::animation::Animator::StringToHash("isSelected");
  static inline const int IsInteractableId = engine::animation::Animator::StringToHash("isInteractable");
  static inline const int Hover = engine::animation::Animator::StringToHash("hover");
  static inline const int ClickId = engine::animation::Animator::StringToHash("Click");
  static inline const int PointerDownId = engine::animation::Animator::StringToHash("pointerDown");

  ButtonAnimator() : AnimatorReaction({ShowButton, IsSelectedId, IsInteractableId, Hover, PointerDownId}) {}

  engine::Ref<OrvanUIButton> btn;  // the button it belongs to

  // Also logs the new flag.
  void SetIsInteractable(bool value) override;
  // Sets the trigger "Click".
  void Click();

 protected:
  void Clicked() override { Click(); }
  // First frame: a click of the engine button also sets the trigger.
  void Start() override;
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

class ToggleAnimator : public AnimatorReaction {
 public:
  ToggleAnimator()
      : AnimatorReaction({OrvanAnimator::Show, OrvanAnimator::IsSelected, OrvanAnimator::IsInteractable,
                          OrvanAnimator::Hover, OrvanAnimator::PointerDown}) {}

  engine::Ref<OrvanUIToggle> toggle;  // the toggle it belongs to

 protected:
  // A click sets the trigger "Selected".
  void Clicked() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::SubscriptionId clickSubscription_ = 0;
};

}  // namespace orvan
