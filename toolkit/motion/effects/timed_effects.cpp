/*
 * Runs three independent effects over time: a simulation speed that goes out and back in Update, a
 * volume weight moved by a tween, and a light intensity averaged in a routine. Each keeps its
 * progress in its own fields, so starting, stopping and restarting must keep those fields in step
 * with what is running.
 */
#include "toolkit/motion/effects/timed_effects.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/data/random.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"

namespace orvan {

// ---- ParticleSimulationSpeedLerp ----

void ParticleSimulationSpeedLerp::Start() {
  if (!particleSystem) {
    engine::Log::Error("ParticleSystem is not assigned.");
    SetEnabled(false);
    return;
  }
  // Taken once, here. Both legs are computed from this value, so a speed set on the system later
  // is overwritten by the next animation.
  originalSimulationSpeed = particleSystem->simulationSpeed;
}

void ParticleSimulationSpeedLerp::BeginAnimation() {
  if (isAnimating) return;
  elapsedTime = 0.0f;
  isAnimating = true;
  isReturning = false;
}

void ParticleSimulationSpeedLerp::Update() {
  if (!isAnimating || !particleSystem) return;
  elapsedTime += engine::Time::deltaTime();
  // A duration of zero or less counts as a finished leg, so the trip out and back takes two
  // updates.
  const float t = duration > 0.0f ? engine::Clamp01(elapsedTime / duration) : 1.0f;
  const float e = engine::Clamp01(EaseInOutQuad(t));
  if (!isReturning) {
    // With speeds 1 and 2 and a duration of 1, a quarter second in gives an eased 0.125 and a
    // speed of 1.125; at half a second it is 1.5.
    particleSystem->simulationSpeed = originalSimulationSpeed + e * (targetSimulationSpeed - originalSimulationSpeed);
    if (t >= 1.0f) {
      elapsedTime = 0.0f;
      isReturning = true;
    }
  } else {
    particleSystem->simulationSpeed = targetSimulationSpeed + e * (originalSimulationSpeed - targetSimulationSpeed);
    if (t >= 1.0f) {
      particleSystem->simulationSpeed = originalSimulationSpeed;
      isAnimating = false;
    }
  }
}

// ---- PostProcessTransition ----

void PostProcessTransition::Start() {
  if (!ppVolume) return;
  // The volume's enabled flag decides the starting state, and the weight is then snapped to match.
  // With transitionOnStart the fade leads to the opposite state.
  isOn = ppVolume->enabled();
  if (isOn)
    SwitchOn();
  else
    SwitchOff();
  if (!transitionOnStart) return;
  if (isOn)
    HidePostProcessEffect();
  else
    ShowPostProcessEffect();
}

// The fade's tween belongs to the volume, which may outlive this component: it stops here.
void PostProcessTransition::OnDestroy() {
  engine::tween::Cancel(tweenIndex);
  tweenIndex = -1;
}

void PostProcessTransition::SwitchOn() {
  if (ppVolume) {
    ppVolume->SetEnabled(true);
    ppVolume->SetWeight(1.0f);
  }
  isOn = true;
}

void PostProcessTransition::SwitchOff() {
  if (ppVolume) {
    ppVolume->SetEnabled(false);
    ppVolume->SetWeight(0.0f);
  }
  isOn = false;
}

void PostProcessTransition::TweenWeight(float to, bool disableAtEnd) {
  // Only one tween may write the weight, so the earlier one is cancelled before a new one starts.
  engine::tween::Cancel(tweenIndex);
  tweenIndex = -1;
  if (!ppVolume) return;
  // Starts from the current weight, so reversing a fade halfway causes no jump, though it still
  // takes the full tweenSeconds. The callbacks capture this component, which is why OnDestroy has
  // to cancel the tween.
  engine::tween::TweenHandle handle = engine::tween::Value<float>(
      ppVolume.Get(), ppVolume->weight(), to, tweenSeconds, [this](float v) { UpdateWeight(v); });
  handle.SetEase(tweenCurve).SetIgnoreTimeScale(useUnscaledTime);
  if (disableAtEnd) handle.OnComplete([this] { CompleteHideEffect(); });
  tweenIndex = handle.id();
}

void PostProcessTransition::ShowPostProcessEffect() {
  if (ppVolume) ppVolume->SetEnabled(true);
  TweenWeight(1.0f, false);
  isOn = true;
}

void PostProcessTransition::HidePostProcessEffect() {
  // The volume stays enabled while it fades and is switched off by CompleteHideEffect at the end;
  // isOn already turns false at the start.
  TweenWeight(0.0f, true);
  isOn = false;
}

void PostProcessTransition::CompleteHideEffect() {
  if (ppVolume) ppVolume->SetEnabled(false);
}

void PostProcessTransition::UpdateWeight(float value) {
  if (ppVolume) ppVolume->SetWeight(value);
}

void PostProcessTransition::SetVolume(std::shared_ptr<engine::render::PostProcessProfile> profile) {
  if (ppVolume) ppVolume->profile = std::move(profile);
}

// ---- LightFlickerEffect ----

void LightFlickerEffect::StartFlicker() {
  StopFlicker();
  if (!light) light = GetComponent<engine::render::Light>();
  StartRoutine(Flicker(engine::Random::Shared().Range(minDelay, maxDelay)));
}

void LightFlickerEffect::StopFlicker() {
  Reset();
  StopAllRoutines();
}

// The queue and its sum are cleared together because lastSum must equal the total of the queued
// samples.
void LightFlickerEffect::Reset() {
  smoothQueue.clear();
  lastSum = 0.0f;
}

engine::Routine LightFlickerEffect::Flicker(float delay) {
  co_await engine::WaitForSeconds(delay);
  for (;;) {
    const size_t keep = static_cast<size_t>(std::max(1, smoothing));
    // Leaves room for one new sample, and drops several if smoothing was lowered meanwhile. With
    // smoothing 3 and samples 0.2, 0.4, 0.6, a draw of 0.8 pushes out 0.2 and gives 1.8 / 3 = 0.6.
    while (smoothQueue.size() >= keep) {
      lastSum -= smoothQueue.front();
      smoothQueue.pop_front();
    }
    const float v = engine::Random::Shared().Range(minIntensity, maxIntensity);
    smoothQueue.push_back(v);
    lastSum += v;
    // Divides by the number of samples held, not by smoothing, so the first frames average
    // correctly; the push above keeps it from being zero.
    if (light) light->intensity = lastSum / static_cast<float>(smoothQueue.size());
    co_await engine::NextFrame();
  }
}

}  // namespace orvan
