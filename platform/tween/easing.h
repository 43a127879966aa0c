// Easing: how a tween's progress (0..1 in time) maps onto its interpolation ratio.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "platform/engine/math/float_curve.h"

namespace engine::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
};

// Ratio for progress t in 0..1. Every ease maps 0 to 0 and 1 to 1; back and elastic eases
// leave 0..1 on the way.
float Evaluate(Ease ease, float t);

// Names as authored in data: "linear", "easeInSine", "easeOutSine", "easeInOutSine", and the
// same for Quad, Cubic, Back and Elastic. Unknown names give no value.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// A named ease or an authored curve over 0..1 (the curve's value at the progress is the ratio).
using Easing = std::variant<Ease, FloatCurve>;
float Evaluate(const Easing& easing, float t);

}  // namespace engine::tween
