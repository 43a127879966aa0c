/*
 * Holds two independent per-frame animations: an endless routine that spins, and an Update that
 * eases scale and can be paused by a flag.
 */
#include "game/meta/decor/rotate_sprite.h"

#include <limits>

#include "platform/engine/math/mathf.h"

namespace zorp {

engine::Routine RotateSprite::Spin() {
  while (true) {
    // Scaling by frame time keeps the speed independent of frame rate: 90 degrees a second over
    // 0.02 s turns 1.8 degrees.
    transform().Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()});
    co_await engine::NextFrame();
  }
}

void ScaleInterpolation::Update() {
  if (!_canInterpolate) return;
  const engine::Vector3 scale = transform().localScale();
  const float dt = engine::Time::deltaTime();
  // Damping carries its velocity between frames, while Slerp depends only on the current scale.
  transform().SetLocalScale(_interpType == InterpolationType::SmoothDamp
                                ? engine::SmoothDamp(scale, _targetVector, _smoothDampVelocity, _smoothDampSpeed,
                                                     std::numeric_limits<float>::infinity(), dt)
                                : engine::Vector3::Slerp(scale, _targetVector, _slerpSpeed * dt));
}

}  // namespace zorp
