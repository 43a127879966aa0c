// A curve of keyframes evaluated by cubic Hermite interpolation, used for easing,
// authored animation tracks and tuning tables.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per second) arriving at and leaving the key. An infinite tangent on either
  // side of a segment holds the earlier key's value until the next key (a step).
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class FloatCurve {
 public:
  FloatCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit FloatCurve(std::vector<Keyframe> keys);

  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static FloatCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: eases in and out between the two values.
  static FloatCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static FloatCurve Constant(float timeStart, float timeEnd, float value);

  // Value at time; before the first key and after the last the end values hold.
  // An empty curve is 0 everywhere.
  float Evaluate(float time) const;

  // Inserts a key, replacing one already at the same time. Returns its index.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Time of the first and last key (0 for an empty curve).
  float StartTime() const;
  float EndTime() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
