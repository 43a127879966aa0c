#pragma once
// Animator and scene helpers:
//   SetAnimatorAtStart        plays a state at the first frame
//   SetAnimatorVariable*      set one animator parameter (bool, float, int) by name
//   AnimationDelay            holds an animator state still for a random moment on each entry
//   LayerSwitch               moves a list of objects to a layer named at run time
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/state_behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace orvan {

class SetAnimatorAtStart : public engine::Component {
 public:
  std::string animationName;

 protected:
  void Start() override;
};

class SetAnimatorVariableValue : public engine::Component {
 public:
  // The authored animator, or the one on this object (found at first use and kept).
  engine::animation::Animator* Animator();

  engine::Ref<engine::animation::Animator> animator;
  std::string variableName;
};

class SetAnimatorVariableBool : public SetAnimatorVariableValue {
 public:
  void SetAnimatorVariableValue(bool value);
};

class SetAnimatorVariableFloat : public SetAnimatorVariableValue {
 public:
  void SetAnimatorVariableValue(float value);
};

class SetAnimatorVariableInt : public SetAnimatorVariableValue {
 public:
  void SetAnimatorVariableValue(int value);
};

// The state's time is counted in frame time, not in the animator's (held) time; the speed put
// back is defaultTimeSpeed, or 1 when that is not above 0 (a speed of 0 would hold the state
// for good).
class AnimationDelay : public engine::animation::StateBehaviour {
 public:
  void OnStateEnter(engine::animation::Animator& animator, const engine::animation::StateInfo& state) override;
  void OnStateUpdate(engine::animation::Animator& animator, const engine::animation::StateInfo& state,
                     float deltaTime) override;
  void OnStateExit(engine::animation::Animator& animator, const engine::animation::StateInfo& state) override;

  float delayRange = 0.5f;
  float defaultTimeSpeed = 1.0f;
  float currentTime = 0.0f;
  float maxTime = 0.0f;
  bool active = false;

 private:
  void Restore(engine::animation::Animator& animator);
};

// An unknown layer name moves nothing.
class LayerSwitch : public engine::Component {
 public:
  void SetNewLayer();

  std::vector<engine::Ref<engine::GameObject>> objects;
  int defaultLayer = 0;
  std::string newLayer;

 protected:
  void Start() override;
};

}  // namespace orvan
