#pragma once
// Small scene components around the input service: react to the device in use, to the current
// device leaving, to one action performing; hold a disallow key; a condition on input.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/input/input_action.h"
#include "toolkit/foundation/values/condition.h"
#include "toolkit/interface/input/game_input_type.h"
#include "toolkit/interface/input/input_action_reference.h"

namespace orvan {

// Fires onCorrectInput or onInCorrectInput: once at its first frame, then on every change of
// the device in use.
class OnInputChanged : public engine::Component, public iGameInputType {
 public:
  DeviceType allowedDeviceType = DeviceType::All;
  ControlType allowedControlType = ControlType::Disabled;
  engine::Event<> onCorrectInput;
  engine::Event<> onInCorrectInput;

  DeviceType SpecifiedDeviceType() const override { return allowedDeviceType; }
  ControlType SpecifiedControlType() const override { return allowedControlType; }
  void InputDeviceHasChanged(DeviceType deviceType, ControlType controlType, engine::input::DevicePtr device) override;

 protected:
  void Awake() override { Subscribe(); }
  void Start() override;
  void OnDestroy() override { UnSubscribe(); }
};

// Fires when the current gamepad or keyboard is disconnected.
class OnCurrentInputRemoved : public engine::Component {
 public:
  engine::Event<> onCurrentDeviceRemoved;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};

// Fires onInputStart when its action performs. Each listener owns a copy of the action, so
// enabling and disabling it leaves the shared action alone. It starts listening only once the
// action is let go, so a press carried over from the previous screen does not fire it.
class InputListener : public engine::Component {
 public:
  bool listenForInputOnStart = false;
  InputActionReference m_ActionsReference;
  engine::Event<> onInputStart;
  bool destroyOnInputComplete = false;
  float destroyDelay = 0.0f;
  bool autoRemoveListenerOnInputComplete = true;

  void ActivateListener();
  void DeActivateListener();
  bool listeningForEvents() const { return listeningForEvents_; }

 protected:
  void Awake() override;
  void Start() override { StartRoutine(WaitThenListen()); }
  void OnDisable() override;

 private:
  engine::Routine WaitThenListen();
  void OnPerformed();

  std::unique_ptr<engine::input::InputAction> action;
  bool listeningForEvents_ = false;
  engine::SubscriptionId performed_ = 0;
};

// Holds one input disallow key from DisableInput (or its first frame) until EnableInput or
// until it is disabled.
class DisableOrvanInput : public engine::Component {
 public:
  int disableInputID = -1;  // -1: no key
  bool disableInputOnStart = false;

  void DisableInput();
  void EnableInput();

 protected:
  void Start() override;
  void OnDisable() override { EnableInput(); }
};

// Met while input is allowed.
class CheckInputCondition final : public ICondition {
 public:
  bool conditionMet() const override;
};

}  // namespace orvan
