#pragma once
// OrvanInteractionBase: a reaction under an interactive control. The control tells it the state
// on top of its interaction stack and its shown, selected, interactable, hovered and pressed
// flags; the reaction turns them into tweens or animator parameters.
#include <stdexcept>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/state_tween.h"
#include "toolkit/interface/ui/ui_interactions.h"
#include "toolkit/interface/ui/ui_tweens.h"

namespace orvan {

class OrvanInteractionBase : public engine::Component {
 public:
  virtual bool ShowUI() const { return showUI_; }
  virtual void SetShowUI(bool value) { showUI_ = value; }
  virtual bool IsSelected() const { return isSelected_; }
  virtual void SetIsSelected(bool value) { isSelected_ = value; }
  virtual bool IsInteractable() const { return isInteractable_; }
  virtual void SetIsInteractable(bool value) { isInteractable_ = value; }
  virtual bool IsHovering() const { return isHovering_; }
  virtual void SetIsHovering(bool value) { isHovering_ = value; }
  virtual bool PointerDown() const { return pointerDown_; }
  virtual void SetPointerDown(bool value) { pointerDown_ = value; }

  virtual void InteractionCall(UIInteractions state) = 0;
  // Puts the element at once, without animation, into its shown or hidden look.
  virtual void ShowOnInit(bool show) = 0;

  // The ElementProperties on its own object (required), found at first use.
  ElementProperties& elementProperties() const;

 private:
  mutable engine::Ref<ElementProperties> elementProperties_;
  bool showUI_ = true;
  bool isSelected_ = false;
  bool isInteractable_ = true;
  bool isHovering_ = false;
  bool pointerDown_ = false;
};

// A reaction that tweens: shared timing and the id of its running tween.
class OrvanInteractionTween : public OrvanInteractionBase {
 public:
  bool useUnscaledTime = false;
  float tweenDelay = 0.0f;
  float tweenSeconds = 1.0f;
  EaseCurve curve_Default = engine::tween::Ease::Linear;  // every tween but the click tween

 protected:
  LookTiming timing() const { return {tweenSeconds, tweenDelay, useUnscaledTime, curve_Default}; }
};

// Finds a required component on the reaction's own object at first use and keeps it.
template <class T>
T& RequiredOn(const engine::Component& self, engine::Ref<T>& cache) {
  if (!cache) cache = self.GetComponent<T>();
  if (!cache) throw std::logic_error(self.gameObject().name() + ": a required component is missing");
  return *cache;
}

}  // namespace orvan
