#pragma once
// Selectable: the base of every control. It tracks the pointer and the selection, shows the
// visual state (normal, highlighted, pressed, selected, disabled) by tinting its target
// graphic, and moves the selection on navigation: explicitly, or automatically to the control
// that lies best in the asked direction.
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"

namespace engine::ui {

class Graphic;
class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color selected{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

  Color For(SelectionState state) const;
};

class Selectable;

struct Navigation {
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
  Mode mode = Mode::Automatic;
  Ref<Selectable> up, down, left, right;  // Explicit only
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  ColorBlock colors;
  Navigation navigation;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;

  // Makes this the event system's selection.
  void Select();

  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  // The enabled, interactable control that lies best along a world direction from this one.
  Selectable* FindSelectable(Vector3 direction) const;

  // Every enabled selectable of the current world, in the order they were enabled.
  static std::vector<Selectable*> AllSelectables();
  // The first active, interactable selectable under root (root itself first), depth first.
  static Selectable* FirstActiveIn(GameObject& root);

  RectTransform& rectTransform() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnMove(AxisEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shows a state; the default tints the target graphic.
  virtual void DoStateTransition(SelectionState state);
  // Re-shows the current state.
  void Evaluate();
  // Catches state changes that come from outside the control (a canvas group above it turning
  // interactable on or off).
  void LateUpdate() override;
  bool hasSelection() const { return hasSelection_; }

 private:
  void Navigate(Selectable* target);

  bool interactable_ = true;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
  std::optional<SelectionState> shown_;
};

}  // namespace engine::ui
