/*
 * Small components that scenes and animator states use to drive animators and object layers. The
 * variable setters share one animator lookup and do nothing when it finds none. AnimationDelay
 * freezes the animator on entry, counts update time, and restores the speed when the delay ends or
 * the state is left.
 */
#include "toolkit/motion/behaviours/scene_behaviours.h"

#include "platform/engine/data/random.h"
#include "platform/physics2d/physics2d.h"

namespace orvan {

void SetAnimatorAtStart::Start() {
  if (auto* animator = GetComponent<engine::animation::Animator>()) animator->Play(animationName);
}

engine::animation::Animator* SetAnimatorVariableValue::Animator() {
  if (!animator) animator = GetComponent<engine::animation::Animator>();
  return animator.Get();
}

void SetAnimatorVariableBool::SetAnimatorVariableValue(bool value) {
  if (auto* a = Animator()) a->SetBool(variableName, value);
}

void SetAnimatorVariableFloat::SetAnimatorVariableValue(float value) {
  if (auto* a = Animator()) a->SetFloat(variableName, value);
}

void SetAnimatorVariableInt::SetAnimatorVariableValue(int value) {
  if (auto* a = Animator()) a->SetInteger(variableName, value);
}

// ---- AnimationDelay ----

void AnimationDelay::OnStateEnter(engine::animation::Animator& animator, const engine::animation::StateInfo&) {
  currentTime = 0.0f;
  maxTime = engine::Random::Shared().Range(0.0f, delayRange);
  animator.SetSpeed(0.0f);
  active = true;
}

// With maxTime drawn as 0.25 and updates of 0.1 s, currentTime reaches 0.3 on the third update and
// the animator runs again. After that `active` is false and updates return early.
void AnimationDelay::OnStateUpdate(engine::animation::Animator& animator, const engine::animation::StateInfo&,
                                   float deltaTime) {
  if (!active) return;
  currentTime += deltaTime;
  if (currentTime >= maxTime) Restore(animator);
}

void AnimationDelay::OnStateExit(engine::animation::Animator& animator, const engine::animation::StateInfo&) {
  // Leaving the state during the hold must also restore the speed, or the animator would stay at 0
  // in the next state.
  Restore(animator);
}

void AnimationDelay::Restore(engine::animation::Animator& animator) {
  animator.SetSpeed(defaultTimeSpeed > 0.0f ? defaultTimeSpeed : 1.0f);
  active = false;
}

// ---- LayerSwitch ----

void LayerSwitch::Start() {
  // Only the first object is read; with an empty list or an empty first entry defaultLayer keeps
  // its value.
  if (!objects.empty() && objects.front()) defaultLayer = objects.front()->layer();
}

void LayerSwitch::SetNewLayer() {
  const int layer = engine::physics::Physics2D::Current().layers().NameToLayer(newLayer);
  if (layer < 0) return;
  for (const auto& object : objects)
    if (object) object->SetLayer(layer);
}

}  // namespace orvan
