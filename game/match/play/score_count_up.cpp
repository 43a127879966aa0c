/*
 * Interpolates a score by elapsed time and reports it once a frame, closing with the exact target.
 */
#include "game/match/play/score_count_up.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace zorp {

// Time is clamped, so the value stays between both ends. Halfway from 10 to 13 is 11.5, shown as
// 12.
int ScoreCountUpValue(int from, int to, float elapsed) {
  const float t = std::min(1.0f, std::max(0.0f, elapsed / kScoreCountUpSeconds));
  return static_cast<int>(std::nearbyint(static_cast<float>(from) + static_cast<float>(to - from) * t));
}

engine::Routine ScoreCountUp(int from, int to, std::function<void(int)> show) {
  float elapsed = 0.0f;
  while (true) {
    elapsed += engine::World::Current().time().deltaTime();
    if (elapsed >= kScoreCountUpSeconds) break;
    show(ScoreCountUpValue(from, to, elapsed));
    co_await engine::NextFrame();
  }
  show(to);
}

}  // namespace zorp
