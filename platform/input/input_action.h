#pragma once
// InputAction: a named input with bindings, phases and started/performed/cancelled callbacks.
//
// Phases: Disabled until enabled, then Waiting; Started and Performed while in use; a cancel is
// reported with phase Canceled and the action returns to Waiting.
// How each type reacts to its controls (without an interaction):
//   Button       started and performed when the strongest bound control reaches the press point,
//                cancelled when none is pressed any more.
//   Value        performed on every change of its value; the value is that of the bound control
//                that changed last. When it returns to zero (sticks through their dead zone) it
//                performs once more with zero, then cancels. Started on leaving zero.
//   PassThrough  performed on every change of any bound control, with that control's value.
// An interaction (see interaction.h) replaces the press handling of Button and Value actions.
//
// All callbacks run on the main thread inside InputSystem::Update. A callback may disable or
// enable its action but must not destroy it (scene objects are destroyed at the end of a frame).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/input/binding.h"
#include "platform/input/interaction.h"

namespace engine::input {

class ActionMap;
class InputAction;
class InputSystem;

enum class ActionType { Value, Button, PassThrough };
enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ActionTypeName(ActionType type);
const char* ActionPhaseName(ActionPhase phase);

struct CallbackContext {
  const InputAction* action = nullptr;
  ActionPhase phase = ActionPhase::Waiting;
  DevicePtr device;                 // the device of the acting control; keeps `control` readable
  const Control* control = nullptr;  // the control that changed (for composites: the part)
  double startTime = 0;              // input clock, seconds: when the action started
  double time = 0;                   // input clock, seconds: this callback
  Vector2 value;
  ControlKind valueKind = ControlKind::Button;

  // A vector read as float gives its length; a float read as a vector is (value, 0).
  float ReadFloat() const;
  Vector2 ReadVector2() const { return value; }
  bool ReadBool() const { return ReadFloat() >= kPressPoint; }
};

struct ActionDefinition {
  std::string name;
  std::string id;
  ActionType type = ActionType::Button;
  std::string expectedControlType;  // "Button", "Axis", "Vector2", ... or empty: informs readers
  Interaction interaction;
  std::string interactionText;      // as written
  bool initialStateCheck = false;   // an already actuated control acts at the first update
  std::vector<Binding> bindings;
};

class InputAction {
 public:
  InputAction(ActionDefinition definition, std::weak_ptr<InputSystem> system, ActionMap* map = nullptr);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return definition_.name; }
  const ActionDefinition& definition() const { return definition_; }
  ActionType type() const { return definition_.type; }
  // The map this action belongs to; null for clones.
  ActionMap* actionMap() const { return map_; }

  Event<const CallbackContext&> started;
  Event<const CallbackContext&> performed;
  Event<const CallbackContext&> canceled;

  // Enabling binds the action to the controls of the attached devices (and of devices that
  // arrive later). Disabling an action in use reports a cancel. Without a live input system
  // enabling does nothing.
  void Enable();
  void Disable();
  bool enabled() const { return phase_ != ActionPhase::Disabled; }
  ActionPhase phase() const { return phase_; }
  // Started or performed while enabled; while disabled, whether any bound control is pressed
  // (so a caller can wait for a held button to be let go before enabling).
  bool IsInProgress() const;

  // The current value: of the acting control while in use, zero otherwise.
  Vector2 ReadVector2() const { return value_; }
  float ReadFloat() const;
  bool IsPressed() const;

  // A disabled copy with the same definition and no callbacks, belonging to no map.
  std::unique_ptr<InputAction> Clone() const;

 private:
  friend class InputSystem;

  // One source of values: a plain control or a composite over part controls.
  struct Source {
    const Control* control = nullptr;  // plain
    const Binding* composite = nullptr;
    std::vector<std::pair<CompositePart, const Control*>> parts;
    Vector2 value;
    ControlKind Kind() const { return composite ? ControlKind::Vector2 : control->kind; }
    float Actuation() const;
    Vector2 Read() const;
    bool Uses(const Control* changed) const;
  };

  void Resolve(const std::vector<DevicePtr>& devices);
  void OnControlsChanged(const DevicePtr& device, const std::vector<const Control*>& changed, double now);
  void CheckInitialState(double now);
  void CheckTimeout(double now);

  void OnSourceChanged(Source& source, const DevicePtr& device, const Control* control, double now);
  void HandlePress(bool pressed, double now);
  void HandleValue(const Source& source, double now);
  float StrongestActuation() const;
  // Enters the phase and runs its callback list.
  void Fire(ActionPhase phase, double now);
  // Back to Waiting after a cancel or a one-off perform, unless a callback disabled the action.
  void ToWaiting();
  std::shared_ptr<InputSystem> System() const { return system_.lock(); }

  ActionDefinition definition_;
  std::weak_ptr<InputSystem> system_;
  ActionMap* map_;
  std::vector<Source> sources_;
  ActionPhase phase_ = ActionPhase::Disabled;
  bool pressed_ = false;
  bool tapExpired_ = false;
  double startTime_ = 0;
  Vector2 value_;
  ControlKind valueKind_ = ControlKind::Button;
  DevicePtr actingDevice_;
  const Control* actingControl_ = nullptr;
};

}  // namespace engine::input
