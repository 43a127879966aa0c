// Animator: runs an AnimatorController on its object.
//
// Every frame, in the world's Update frame hook (after the components' Update, before the
// tweens, routines and LateUpdate), each active animator
//   1. advances its state's time by the frame time x speed x the state's speed,
//   2. writes the state's clip at that time onto the targets,
//   3. takes the first transition whose conditions hold (any-state transitions first, then the
//      current state's, each in authored order), consuming the triggers it tested; a state
//      entered this way writes its clip at its start and gets its behaviours' enter,
//   4. otherwise calls the state's behaviours' update with the frame's real time.
// Parameters are set by name or by StringToHash id. Deactivating the object (or disabling the
// animator) leaves the current state (its behaviours' exit runs, so they can undo what their
// enter did), resets every parameter to its default, and makes the default state the one
// entered on the next activation.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/state_behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace engine::animation {

class Animator : public Component {
 public:
  // Stable id of a parameter or state name (FNV-1a), for callers that look names up once.
  static int StringToHash(std::string_view name);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Writing an unknown parameter, or one of another type, logs a warning and changes nothing;
  // reading one gives false or 0.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int id, bool value, std::string_view nameForLog = {});
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int id, int value, std::string_view nameForLog = {});
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int id, float value, std::string_view nameForLog = {});
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(int id, std::string_view nameForLog = {});
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(int id, std::string_view nameForLog = {});
  // Also reads whether a trigger is set and not yet consumed.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  bool HasParameter(std::string_view name) const;

  // Switches to a state now (exit and enter behaviours run), at the given normalised time.
  // While the animator is inactive the state is remembered and entered on activation. An
  // unknown state logs a warning and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Empty when no state is current (no controller, or inactive).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  float currentStateNormalizedTime() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Unscaled animators keep playing while the game is paused (menus).
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }

  // Behaviours are per animator and per state name (the state need not exist yet).
  void AddStateBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour);

  // One frame of the state machine; the world's frame hook calls it with the frame's time.
  void Tick(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    float number = 0.0f;  // Float
    int integer = 0;      // Int
    bool flag = false;    // Bool, Trigger
  };
  // Where a clip's tracks write, resolved when the state is entered.
  struct BoundTrack {
    const Track* track;
    Ref<GameObject> target;
    std::string lastSprite;
  };

  // Index of the parameter with this id and type, or -1. Writes warn on a miss, naming the
  // parameter by name when the caller used one.
  int Find(int id, ParameterType type) const;
  ParameterValue* Writable(int id, std::string_view name, ParameterType type);
  void ResetParameters();
  void Enter(int state, float normalizedTime);
  void Exit();
  bool ConditionsHold(const Transition& transition) const;
  void TakeTransitions();
  void Apply();
  std::vector<StateBehaviour*> BehavioursOf(int state) const;
  // Seconds of one play of the current state (its clip's length; 1 without a clip).
  float StateLength() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::unordered_map<int, int> parameterIndex_;  // hash id -> parameter index
  std::vector<ParameterValue> values_;
  int state_ = -1;
  long entries_ = 0;  // counts state entries, so callers notice a switch made by a callback
  int pendingState_ = -1;
  float pendingTime_ = 0.0f;
  float stateTime_ = 0.0f;
  float speed_ = 1.0f;
  bool useUnscaledTime_ = false;
  std::vector<BoundTrack> bound_;
  std::vector<std::pair<std::string, std::unique_ptr<StateBehaviour>>> behaviours_;
};

}  // namespace engine::animation
