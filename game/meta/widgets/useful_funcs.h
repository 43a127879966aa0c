#pragma once
// UsefulFuncs: small maths helpers.
#include "platform/engine/math/quaternion.h"

namespace zorp {

struct UsefulFuncs {
  // (max - min) * perc + min.
  static float GetValueBasedOnPercentage(float min, float max, float perc);
  // Where value lies between min and max as a fraction; 0 when the range is empty.
  static float GetPercentageBasedOnValue(float min, float max, float value);
  // a times the inverse of b, with b negated first when a and b point into opposite halves.
  static engine::Quaternion ShortestRotation(engine::Quaternion a, engine::Quaternion b);
  static engine::Quaternion Multiply(engine::Quaternion q, float scalar);
  // Whether the mask holds the layer (its low five bits: layers are 0..31).
  static bool LayerMaskContains(int mask, int layer);
};

}  // namespace zorp
