#pragma once
// OrvanUIInteractive: the toolkit side of a control. It listens to the pointer and selection
// events of its object, keeps a stack of interaction states (pressed and hovered on top of the
// default state) and plays the top state on every reaction found under it. It also carries the
// shown and interactable flags the reactions mirror.
//
// A hidden control is never interactable, and the engine control beside it is kept the same:
// its interactable is `isInteractable && showUI`, so a hidden button, toggle or slider cannot
// be clicked, dragged or submitted.
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/ui_interactions.h"

namespace orvan {

class OrvanUIInteractive;
using OnInteraction = engine::Event<OrvanUIInteractive*>;

class OrvanUIInteractive : public OrvanUIProperties,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerExitHandler,
                           public engine::ui::IPointerClickHandler,
                           public engine::ui::ISelectHandler,
                           public engine::ui::IDeselectHandler {
 public:
  OnInteraction onInteractiveUIClicked;
  OnInteraction onInteractiveUIHoverEnter;
  OnInteraction onInteractiveUIHoverExit;
  OnInteraction onPointerDown;
  OnInteraction onPointerUp;
  OnInteraction onSelect;
  OnInteraction onDeselect;

  // Authored: the shown state Initiate applies.
  bool showOnInit = true;

  void OnPointerDown(engine::ui::PointerEventData& data) override;
  void OnPointerUp(engine::ui::PointerEventData& data) override;
  void OnPointerEnter(engine::ui::PointerEventData& data) override;
  void OnPointerExit(engine::ui::PointerEventData& data) override;
  void OnPointerClick(engine::ui::PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

  // The engine control beside it; null for controls without one.
  virtual engine::ui::Selectable* Selectable() const = 0;

  // A hidden control is never interactable.
  virtual bool IsInteractable() const { return isInteractable_ && ShowUI(); }
  virtual void SetIsInteractable(bool value);
  virtual bool ShowUI() const { return showUI_; }
  virtual void SetShowUI(bool value);

  // Collects the reactions, then applies the shown state without animation.
  virtual void Initiate();
  bool instantiated() const { return instantiated_; }

  // Plays a state on every reaction when interactable.
  void PlayTweenUIInteractionTween(UIInteractions state);
  // Resets the stack to [Default] and plays it.
  void RemoveLastInteraction();
  // Removes the first occurrence of a state and plays the new top.
  void RemoveInteraction(UIInteractions state);
  void OnHoverOn();
  void OnHoverOff(bool removeAll);

  bool isHovering() const { return isHovering_; }
  const std::vector<UIInteractions>& interactionStack() const { return uIInteractions_; }
  const std::vector<engine::Ref<OrvanInteractionBase>>& GenericButtonElements() const { return reactions_; }

 protected:
  void Awake() override { OnCreated(); }
  void OnDisable() override { OnDeactivated(); }
  // Creation hook: initiates once. Controls that extend it call the base.
  virtual void OnCreated();
  // Deactivation hook: the stack goes back to [Default] without playing anything.
  virtual void OnDeactivated();

  void CallOnReactions(UIInteractions state);

 private:
  void PlayTop() { PlayTweenUIInteractionTween(uIInteractions_.back()); }
  // Keeps the engine control's interactable equal to IsInteractable().
  void SyncEngineInteractable();

  std::vector<engine::Ref<OrvanInteractionBase>> reactions_;
  bool isHovering_ = false;
  bool isInteractable_ = true;
  bool showUI_ = true;
  bool instantiated_ = false;
  std::vector<UIInteractions> uIInteractions_{UIInteractions::Default};
};

}  // namespace orvan
