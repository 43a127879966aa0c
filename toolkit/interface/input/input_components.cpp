/*
 * Connects scene components to the input manager's events, its disallow keys and single input
 * actions. Components that follow an event pair each subscription with a removal when they are
 * disabled or destroyed. The listener goes from cloning its action, through a wait for release, to
 * an active state that ends by itself, by call or on disable.
 */
#include "toolkit/interface/input/input_components.h"

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "toolkit/interface/input/input_manager.h"

namespace orvan {

void OnInputChanged::Start() {
  // Subscribing reports only later changes, so the state at the first frame is passed in by hand.
  InputDeviceHasChanged(InputManager::CurrentDeviceType(), InputManager::CurrentControlType(), InputManager::CurrentDevice());
}

void OnInputChanged::InputDeviceHasChanged(DeviceType, ControlType, engine::input::DevicePtr) {
  if (hasCorrectInputType() && hasCorrectControlType()) onCorrectInput.Invoke();
  else onInCorrectInput.Invoke();
}

void OnCurrentInputRemoved::OnEnable() {
  subscription_ = InputManager::onInputTypeRemoved->Subscribe(this, [this](DeviceType, ControlType, engine::input::DevicePtr) {
    engine::Log::Info("removed");
    onCurrentDeviceRemoved.Invoke();
  });
}

void OnCurrentInputRemoved::OnDisable() { InputManager::onInputTypeRemoved->Unsubscribe(subscription_); }

void InputListener::Awake() {
  engine::input::InputAction* shared = m_ActionsReference.Get();
  if (!shared) {
    engine::Log::Error("InputListener on " + gameObject().name() + " has no input action");
    return;
  }
  // Without an action the clone stays null, and every later step of the listener checks for that
  // and does nothing.
  action = shared->Clone();
}

engine::Routine InputListener::WaitThenListen() {
  co_await engine::WaitForEndOfFrame();
  while (action && action->IsInProgress()) co_await engine::NextFrame();
  if (listenForInputOnStart) ActivateListener();
}

void InputListener::ActivateListener() {
  // The flag makes a second call harmless; subscribing again would overwrite performed_ and leave
  // the first subscription with no id to remove it by.
  if (!action || listeningForEvents_) return;
  listeningForEvents_ = true;
  performed_ = action->performed.Subscribe(this, [this](const engine::input::CallbackContext&) { OnPerformed(); });
  action->Enable();
}

void InputListener::DeActivateListener() {
  if (!action || !listeningForEvents_) return;
  listeningForEvents_ = false;
  action->performed.Unsubscribe(performed_);
  action->Disable();
}

void InputListener::OnPerformed() {
  onInputStart.Invoke();
  if (destroyOnInputComplete) {
    // The object may live on for destroyDelay, so listening stops now and a second press in that
    // time does not fire the event again.
    DeActivateListener();
    engine::Object::Destroy(&gameObject(), destroyDelay);
  } else if (autoRemoveListenerOnInputComplete) {
    DeActivateListener();
  }
}

void InputListener::OnDisable() {
  if (listeningForEvents_) DeActivateListener();
}

void DisableOrvanInput::Start() {
  if (disableInputOnStart) DisableInput();
}

void DisableOrvanInput::DisableInput() {
  // AddInputPrevention overwrites the id, so a key still held must be given back first or input
  // would stay disallowed with nobody knowing the key.
  EnableInput();
  InputManager::AddInputPrevention(disableInputID);
}

void DisableOrvanInput::EnableInput() {
  // The id keeps its old number after removal; this check makes repeated calls, such as one from
  // OnDisable, do nothing.
  if (InputManager::HasInputPrevention(disableInputID)) InputManager::RemoveInputPrevention(disableInputID);
}

bool CheckInputCondition::conditionMet() const { return !InputManager::InputIsDisallowed(); }

}  // namespace orvan
