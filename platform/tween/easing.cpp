/*
 * Turns tween progress into an interpolation ratio and converts eases to and from the names used
 * in data. An Easing holds either a named ease or an authored curve, and the overload taking one
 * forwards a named ease to the switch or asks the curve. Nothing here keeps state, and progress is
 * not clamped on entry, so callers pass 0..1.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the back eases (about 10 percent).
constexpr float kBack = 1.70158f;
// In-out halves are scaled by 0.5, which would halve the overshoot too; the larger constant (about
// 2.595) brings it back to about 10 percent.
constexpr float kBackInOut = kBack * 1.525f;

// Searched in both directions. A new ease needs a row here and a larger array size, or its name is
// not found and EaseName gives "linear" for it.
constexpr std::array<std::pair<Ease, std::string_view>, 16> kNames = {{
    {Ease::Linear, "linear"},
    {Ease::InSine, "easeInSine"},     {Ease::OutSine, "easeOutSine"},       {Ease::InOutSine, "easeInOutSine"},
    {Ease::InQuad, "easeInQuad"},     {Ease::OutQuad, "easeOutQuad"},       {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},   {Ease::OutCubic, "easeOutCubic"},     {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InBack, "easeInBack"},     {Ease::OutBack, "easeOutBack"},       {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // u runs from -1 to 0, which plays InBack in reverse from the end value; at t = 0 the terms
      // reduce to 1 - 1 = 0.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      // v runs from -1 to 0 over the second half. At t = 0.5 both branches give 0.5, so the halves
      // join without a jump.
      const float v = u - 2.0f;
      return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      // The exponential envelopes never quite reach the ends, so pin them.
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      // Scales progress to radians: 10t times this completes one wave every 0.3 of progress.
      constexpr float kPeriod = 2.0f * kPi / 3.0f;
      constexpr float kPeriodInOut = 2.0f * kPi / 4.5f;
      if (ease == Ease::InElastic) return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kPeriod);
      if (ease == Ease::OutElastic) return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kPeriod) + 1.0f;
      // At t = 0.5 the sine is -1 and the envelope 1, so this branch and the next both meet at
      // 0.5.
      if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kPeriodInOut)) / 2.0f;
      return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kPeriodInOut) / 2.0f + 1.0f;
    }
  }
  // Reached only for a value outside the enumerators, which then behaves as linear.
  return t;
}

// The match is exact, including case.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, text] : kNames)
    if (text == name) return ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, text] : kNames)
    if (e == ease) return text;
  return "linear";
}

float Evaluate(const Easing& easing, float t) {
  // The variant has two alternatives, so when no Ease is found the curve is used.
  if (const Ease* ease = std::get_if<Ease>(&easing)) return Evaluate(*ease, t);
  return std::get<FloatCurve>(easing).Evaluate(t);
}

}  // namespace engine::tween
