/*
 * Drifts the object after a target with smoothing and Perlin noise, whose strength is scaled by a
 * factor drawn once in Start.
 */
#include "toolkit/motion/movement/floaty_follow.h"

#include "platform/engine/data/random.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan {

using engine::Vector3;

void FloatyFollow::Start() { randomness = engine::Random::Shared().Range(kRandomnessMin, kRandomnessMax); }

void FloatyFollow::Update() {
  if (!canFollowTarget) return;
  // Without a target, the last known position stays in use.
  if (target) targetPosition = target->position();
  const float magnitude = noiseMagnitude * randomness;
  const float s = static_cast<float>(engine::Time::time());
  const Vector3 noise(engine::PerlinNoise(s, 0.0f), engine::PerlinNoise(0.0f, s), engine::PerlinNoise(s, s));
  // Maps noise from 0..1 to -1..1 so the drift centres on the goal: 0.75 becomes 0.5, times
  // magnitude.
  const Vector3 goal = targetPosition + offset + (noise * 2.0f - Vector3::One()) * magnitude;
  transform().SetPosition(
      engine::SmoothDamp(transform().position(), goal, velocity, smoothTime, maxSpeed, engine::Time::deltaTime()));
  if (faceCamera && MainCamera::Instance()) transform().LookAt(MainCamera::GetCameraTransform().position());
}

}  // namespace orvan
