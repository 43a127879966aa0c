/*
 * Keeps two states: showPanel_, what callers asked for, and visuallyShowing_, what the device
 * filter lets through. SetShowPanel checks both and calls Activate or DeActivate, which pass the
 * change on to the panel elements and child panels. GO_Deactivation then sets the object's active
 * state once hiding ends. Selection is placed on show and hide, and restored from Update or on
 * application focus.
 */
#include "toolkit/interface/ui/orvan_ui_base.h"

#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"
#include "toolkit/interface/ui/ui_selection_tracker.h"

namespace orvan {

ElementProperties& OrvanUIBase::elementProperties() const { return RequiredOn(*this, elementProperties_); }

void OrvanUIBase::OnCreated() {
  if (!instantiated_) Initiate();
}

void OrvanUIBase::Initiate() {
  panelElements_.clear();
  for (PanelElementBase* element : GetComponents<PanelElementBase>()) panelElements_.emplace_back(element);
  // Marked first: switching the object off below must not come back here.
  instantiated_ = true;
  elementProperties().GO().SetActive(startActiveState);
  Subscribe();
  for (auto& element : panelElements_)
    if (element) element->Initiate(startActiveState);
  // visuallyShowing_ stays false here, so the first SetShowPanel(true) still runs Activate, even
  // on a panel that starts shown.
  showPanel_ = startActiveState;
  if (showPanel_) CheckToSetSelectableOnShow();
}

void OrvanUIBase::SetShowPanel(bool value) {
  if (isDestroyed_) return;
  if (value) {
    if (hasCorrectInputType()) {
      if (!visuallyShowing_) Activate();
    } else if (visuallyShowing_) {
      DeActivate();
    }
    // After the current call, not within it.
    if (!showPanel_) Invoke("CheckToSetSelectableOnShow", 0.0f, [this] { CheckToSetSelectableOnShow(); });
  } else {
    if (showPanel_) CheckToSetSelectableOnHide();
    // showPanel_ must still hold the old value here: DeActivate reads it through ShowPanel() to
    // tell a first hide from a repeated one.
    DeActivate();
  }
  showPanel_ = value;
}

void OrvanUIBase::Activate() {
  if (!instantiated_) Initiate();
  visuallyShowing_ = true;
  elementProperties().GO().SetActive(true);
  // Looping over a copy keeps the iteration valid if a call changes the list.
  for (auto& element : std::vector(panelElements_))
    if (element) element->Activate();
  for (auto& child : std::vector(activations))
    if (child) child->SetShowPanel(true);
}

void OrvanUIBase::DeActivate() {
  if (!instantiated_) Initiate();
  visuallyShowing_ = false;
  if (ShowPanel()) {
    // The callback may run after the panel is gone, so it holds a Ref and tests it instead of
    // using this directly.
    engine::Ref<OrvanUIBase> self(this);
    for (auto& element : std::vector(panelElements_))
      if (element) element->DeActivate([self] {
          if (self) self->GO_Deactivation();
        });
    for (auto& child : std::vector(activations))
      if (child) child->SetShowPanel(false);
    // With no element to call back, nothing else would finish the hide.
    if (panelElements_.empty()) GO_Deactivation();
  } else if (allowPanelDeactivation && elementProperties().GO().activeSelf()) {
    // Already logically hidden: the object is switched off at once, without playing the elements
    // again.
    GO_Deactivation();
  }
}

void OrvanUIBase::GO_Deactivation() {
  elementProperties().GO().SetActive(allowPanelDeactivation ? false : startActiveState);
}

void OrvanUIBase::InputDeviceHasChanged(DeviceType, ControlType, engine::input::DevicePtr) {
  if (!IsAlive() || isDestroyed_) return;
  // Hides a visible panel meant for other devices; never shows one.
  if (!hasCorrectInputType()) SetShowPanel(showPanel_);
}

// ---- Selection ----

void OrvanUIBase::Select(engine::GameObject* object) {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  // A null object leaves the current selection as it is.
  if (events && object) events->SetSelectedGameObject(object);
}

engine::GameObject* OrvanUIBase::GetFirstSelectable(engine::Transform* parent) {
  if (!parent) return nullptr;
  engine::ui::Selectable* found = parent->GetComponentInChildren<engine::ui::Selectable>(false);
  return found ? &found->gameObject() : nullptr;
}

void OrvanUIBase::CheckToSetSelectableOnShow() {
  if (!setSelectedObjectOnShow) return;
  if (setSelectedObjectUsingFirstChild)
    Select(GetFirstSelectable(selectedObjectParentOnShow.Get()));
  else
    Select(selectedObjectOnShow.Get());
}

void OrvanUIBase::CheckToSetSelectableOnHide() {
  if (!setSelectedObjectOnHide) return;
  if (setSelectedObjectUsingFirstChild)
    Select(GetFirstSelectable(selectedObjectParentOnHide.Get()));
  else
    Select(selectedObjectOnHide.Get());
}

void OrvanUIBase::RestoreLostSelection(bool enabledFlag) {
  if (!ShowPanel() || !enabledFlag) return;
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (!events || events->currentSelectedGameObject()) return;
  // The last tracked selection wins; the fallback does nothing unless setSelectedObjectOnShow is
  // set.
  if (engine::GameObject* last = UISelectionTracker::Instance()->LastSelected())
    Select(last);
  else
    CheckToSetSelectableOnShow();
}

void OrvanUIBase::Update() { RestoreLostSelection(checkForNullSelectionEveryFrame); }

void OrvanUIBase::OnEnable() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (!events) return;
  // Remembered so that OnDisable unsubscribes from this same event system, even if another one is
  // current by then.
  focusSource_ = events;
  focusSubscription_ = events->onApplicationFocus.Subscribe(this, [this](bool focused) {
    if (focused) RestoreLostSelection(checkForNullSelectionOnApplicationFocus);
  });
}

void OrvanUIBase::OnDisable() {
  if (auto* events = dynamic_cast<engine::ui::EventSystem*>(focusSource_.Get()))
    events->onApplicationFocus.Unsubscribe(focusSubscription_);
  focusSource_.Reset();
}

void OrvanUIBase::OnDestroy() {
  UnSubscribe();
  isDestroyed_ = true;
}

}  // namespace orvan
