#include "toolkit/motion/follow/orvan_shake.h"

#include <algorithm>

#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "toolkit/foundation/screen/noise.h"

namespace orvan {

// ---- OrvanShake ----

void OrvanShake::PlayShake(float duration, float speed, float magnitude) {
  if (!target) return;
  // An interrupted shake never reached its rest: keep the chain's first rest position.
  if (resting_) rest_ = target->localPosition();
  resting_ = false;
  StopAllRoutines();
  routine_ = StartRoutine(Shake({duration, speed, magnitude}, rest_));
}

void OrvanShake::OnDisable() {
  // Switching off ends the routine mid-shake: put the target back where the chain began.
  if (resting_) return;
  resting_ = true;
  if (target) target->SetLocalPosition(rest_);
}

engine::Routine OrvanShake::Shake(ShakeConfig config, engine::Vector3 rest) {
  float elapsed = 0.0f;
  const float start = engine::Random::Shared().Range(-kStartRange, kStartRange);
  while (target) {
    if (elapsed >= config.duration) {
      target->SetLocalPosition(rest);
      resting_ = true;
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    const float f = elapsed / config.duration;
    const float p = start + f * config.speed;
    // Full strength for the first half, then linearly down to nothing.
    const float k = 2.0f * f - 1.0f;
    const float envelope = k < 0.0f ? 1.0f : 1.0f - std::min(k, 1.0f);
    const float a = envelope * config.magnitude;
    target->SetLocalPosition({rest.x + (2.0f * Noise::GetNoise(p, 0.0f, 0.0f) - 1.0f) * a,
                              rest.y + (2.0f * Noise::GetNoise(0.0f, p, 0.0f) - 1.0f) * a, rest.z});
    co_await engine::NextFrame();
  }
}

// ---- CameraShake ----

void CameraShake::Awake() {
  *instance_ = this;
  orvanShake_ = GetComponent<OrvanShake>();
}

void CameraShake::OnDestroy() {
  // Only the recorded shaker clears the record; an older one going away leaves it.
  if (instance_->Get() == this) instance_->Reset();
}

void CameraShake::PlayShake(float duration, float speed, float magnitude) {
  CameraShake* shake = Instance();
  if (shake && shake->orvanShake_) shake->orvanShake_->PlayShake(duration, speed, magnitude);
}

void CameraShake::PlayShake(const OrvanShake::ShakeConfig& config) {
  PlayShake(config.duration, config.speed, config.magnitude);
}

void CameraShake::PlayShake() {
  CameraShake* shake = Instance();
  if (shake && shake->orvanShake_) shake->orvanShake_->PlayShake();
}

}  // namespace orvan
