#pragma once
// Effects that run over time:
//   ParticleSimulationSpeedLerp  speeds a particle system up to a target and back, easing in
//                                and out over `duration` per leg
//   PostProcessTransition        fades a post-processing volume in and out with a tween
//   LightFlickerEffect           sets a light to the moving average of random draws, every frame
//
// A flicker keeps at least one sample (a smoothing below 1 counts as 1), and starting it again
// replaces the running flicker instead of adding a second one.
#include <deque>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/effects.h"
#include "platform/render/particle_system.h"
#include "platform/tween/easing.h"

namespace orvan {

class ParticleSimulationSpeedLerp : public engine::Component {
 public:
  void BeginAnimation();
  static float EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f; }
  bool IsAnimating() const { return isAnimating; }

  engine::Ref<engine::render::ParticleSystem> particleSystem;
  float targetSimulationSpeed = 2.0f;
  float duration = 1.0f;
  float originalSimulationSpeed = 1.0f;
  float elapsedTime = 0.0f;
  bool isAnimating = false;
  bool isReturning = false;

 protected:
  void Start() override;
  void Update() override;
};

class PostProcessTransition : public engine::Component {
 public:
  void SwitchOn();
  void SwitchOff();
  void ShowPostProcessEffect();
  void HidePostProcessEffect();
  void CompleteHideEffect();
  void UpdateWeight(float value);
  void SetVolume(std::shared_ptr<engine::render::PostProcessProfile> profile);

  engine::Ref<engine::render::PostProcessVolume> ppVolume;
  bool transitionOnStart = false;
  bool useUnscaledTime = false;
  float tweenSeconds = 1.0f;
  engine::tween::Ease tweenCurve = engine::tween::Ease::Linear;
  bool isOn = false;
  int tweenIndex = -1;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TweenWeight(float to, bool disableAtEnd);
};

class LightFlickerEffect : public engine::Component {
 public:
  void StartFlicker();
  void StopFlicker();
  void Reset();

  engine::Ref<engine::render::Light> light;
  float minIntensity = 0.0f;
  float maxIntensity = 1.0f;
  int smoothing = 5;
  float minDelay = 0.0f;
  float maxDelay = 1.0f;
  std::deque<float> smoothQueue;
  float lastSum = 0.0f;
  bool playOnStart = true;

 protected:
  void Start() override {
    if (playOnStart) StartFlicker();
  }

 private:
  engine::Routine Flicker(float delay);
};

}  // namespace orvan
