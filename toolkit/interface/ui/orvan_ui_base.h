#pragma once
// OrvanUIBase: a part of the UI shown and hidden as a whole. Its panel elements animate the
// transitions, child panels follow it, the UI selection is placed when it shows or hides, and a
// device filter keeps it invisible while a kind of input it is not meant for is in use.
//
// ShowPanel is the logical state; a panel may be logically shown but invisible (wrong device).
// A panel that hid for a wrong device becomes visible again only at its next ShowPanel = true.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "toolkit/interface/input/game_input_type.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/panel_elements.h"

namespace orvan {

class OrvanUIBase : public engine::Component, public iGameInputType {
 public:
  // ---- authored ----
  DeviceType inputTypeAllowed = DeviceType::All;
  bool startActiveState = true;
  // Hiding switches the object off; when false it is set back to startActiveState instead.
  bool allowPanelDeactivation = true;
  std::vector<engine::Ref<OrvanUIBase>> activations;  // child panels shown and hidden with it
  bool setSelectedObjectOnShow = false;
  // Select the first selectable under the parent (show and hide) instead of the given object.
  bool setSelectedObjectUsingFirstChild = false;
  engine::Ref<engine::Transform> selectedObjectParentOnShow;
  engine::Ref<engine::GameObject> selectedObjectOnShow;
  bool setSelectedObjectOnHide = false;
  engine::Ref<engine::Transform> selectedObjectParentOnHide;
  engine::Ref<engine::GameObject> selectedObjectOnHide;
  bool checkForNullSelectionEveryFrame = false;
  bool checkForNullSelectionOnApplicationFocus = false;

  // ---- iGameInputType ----
  DeviceType SpecifiedDeviceType() const override { return inputTypeAllowed; }
  ControlType SpecifiedControlType() const override { return ControlType::Disabled; }
  void InputDeviceHasChanged(DeviceType deviceType, ControlType controlType,
                             engine::input::DevicePtr device) override;

  virtual bool ShowPanel() const { return showPanel_; }
  // Ignored once the panel's destruction began.
  virtual void SetShowPanel(bool value);

  virtual void Initiate();
  virtual void Activate();
  virtual void DeActivate();

  void CheckToSetSelectableOnShow();
  void CheckToSetSelectableOnHide();
  // The first active selectable under parent (its own object first), or null.
  static engine::GameObject* GetFirstSelectable(engine::Transform* parent);
  // The end of a hiding tween (once per element), or the hide itself without elements.
  void GO_Deactivation();

  bool visuallyShowing() const { return visuallyShowing_; }
  bool instantiated() const { return instantiated_; }
  const std::vector<engine::Ref<PanelElementBase>>& PanelElements() const { return panelElements_; }
  ElementProperties& elementProperties() const;

 protected:
  void Awake() override { OnCreated(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  // Creation hook: initiates once.
  virtual void OnCreated();

 private:
  void RestoreLostSelection(bool enabledFlag);
  static void Select(engine::GameObject* object);

  mutable engine::Ref<ElementProperties> elementProperties_;
  std::vector<engine::Ref<PanelElementBase>> panelElements_;
  bool showPanel_ = false;
  bool visuallyShowing_ = false;
  bool instantiated_ = false;
  bool isDestroyed_ = false;
  engine::SubscriptionId focusSubscription_ = 0;
  engine::Ref<engine::Object> focusSource_;
};

class OrvanUIPanel : public OrvanUIBase {};

}  // namespace orvan
