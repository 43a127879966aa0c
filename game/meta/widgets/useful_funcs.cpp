/*
 * Stateless helpers for linear ranges, quaternions and layer bits.
 */
#include "game/meta/widgets/useful_funcs.h"

#include <cstdint>

namespace zorp {

float UsefulFuncs::GetValueBasedOnPercentage(float min, float max, float perc) { return (max - min) * perc + min; }

float UsefulFuncs::GetPercentageBasedOnValue(float min, float max, float value) {
  if (max == min) return 0.0f;
  // From 10 to 20, value 15 gives 1 - 5/10 = 0.5; values outside the range are not clamped.
  return 1.0f - (max - value) / (max - min);
}

engine::Quaternion UsefulFuncs::ShortestRotation(engine::Quaternion a, engine::Quaternion b) {
  // q and -q are the same rotation, so flipping b only picks the shorter way round.
  if (engine::Quaternion::Dot(a, b) < 0.0f) b = Multiply(b, -1.0f);
  return a * engine::Quaternion::Inverse(b);
}

engine::Quaternion UsefulFuncs::Multiply(engine::Quaternion q, float scalar) {
  return engine::Quaternion(q.x * scalar, q.y * scalar, q.z * scalar, q.w * scalar);
}

bool UsefulFuncs::LayerMaskContains(int mask, int layer) {
  const auto bits = static_cast<uint32_t>(mask);
  const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
  // Setting a bit already there changes nothing: mask 5 holds layer 2 but not layer 1.
  return bits == (bits | bit);
}

}  // namespace zorp
