/*
 * Builds keyframe curves and reads values between neighbouring keys. The constructor and AddKey
 * both leave keys_ in ascending time, and the binary search in Evaluate depends on that order. The
 * factories differ in the tangents they choose and pass their keys through the same constructor.
 */
#include "platform/engine/math/float_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

FloatCurve::FloatCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys that share a time in their given order. Between the ends of the
  // curve, Evaluate starts from the last of such a group, so the group acts as a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

FloatCurve FloatCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would make the slope a division by zero, so one key holding valueStart stands for
  // the curve.
  if (timeStart == timeEnd) return FloatCurve({{timeStart, valueStart, 0.0f, 0.0f}});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return FloatCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

FloatCurve FloatCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return FloatCurve({{timeStart, valueStart, 0.0f, 0.0f}});
  return FloatCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

FloatCurve FloatCurve::Constant(float timeStart, float timeEnd, float value) {
  return FloatCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float FloatCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN compares false with any key time and would send the search below to end(), where *next is
  // invalid.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // First key strictly after time; the segment is [next - 1, next].
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // Above zero, since k0.time <= time < k1.time, even when keys share a time.
  const float span = k1.time - k0.time;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

  // Tangents are per unit of time while s runs 0..1, hence the factor span. With flat keys (0, 0)
  // and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int FloatCurve::AddKey(Keyframe key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return static_cast<int>(at - keys_.begin());
  }
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

float FloatCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }

float FloatCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

}  // namespace engine
