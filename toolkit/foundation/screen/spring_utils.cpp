/*
 * Advances a damped spring by the exact solution of its motion instead of numeric integration, so
 * a long frame does not make it blow up. One method turns step length, frequency and damping into
 * four coefficients, picking one of three formulas by the damping ratio. Another applies them to a
 * position and velocity, and DoSpring chains the two with the world's frame time.
 */
#include "toolkit/foundation/screen/spring_utils.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace orvan {

namespace {
constexpr float kMinFrequency = 1e-4f;
// Ratios within 1e-4 of 1 use the critical formula, because the other two divide by a root that
// nears zero there.
constexpr float kOverDampedAbove = 1.0f + 1e-4f;
constexpr float kUnderDampedBelow = 1.0f - 1e-4f;
}  // namespace

void SpringUtils::CalcDampedSpringMotionParams(tDampedSpringMotionParams& pOutParams, float deltaTime,
                                               float angularFrequency, float dampingRatio) {
  const float omega = std::max(angularFrequency, 0.0f);
  const float zeta = std::max(dampingRatio, 0.0f);
  const float t = deltaTime;

  if (omega < kMinFrequency) {
    pOutParams = tDampedSpringMotionParams{};
    return;
  }

  if (zeta > kOverDampedAbove) {
    // The motion is a sum of two decays with rates z1 and z2. A frequency of 2 and a ratio of 1.25
    // give zb = 1.5, z1 = -4 and z2 = -1.
    const float zb = omega * std::sqrt(zeta * zeta - 1.0f);
    const float z1 = -omega * zeta - zb;
    const float z2 = -omega * zeta + zb;
    const float e1 = std::exp(z1 * t);
    const float e2 = std::exp(z2 * t);
    const float a = e1 / (2.0f * zb);
    const float b = e2 / (2.0f * zb);
    pOutParams.m_posPosCoef = e2 + z2 * a - z2 * b;
    pOutParams.m_posVelCoef = b - a;
    pOutParams.m_velPosCoef = z2 * (e2 + z1 * a - z2 * b);
    pOutParams.m_velVelCoef = z2 * b - z1 * a;
  } else if (zeta < kUnderDampedBelow) {
    // Damping slows the oscillation: a frequency of 10 and a ratio of 0.6 give alpha = 8.
    const float alpha = omega * std::sqrt(1.0f - zeta * zeta);
    const float e = std::exp(-omega * zeta * t);
    const float c = std::cos(alpha * t);
    const float s = std::sin(alpha * t);
    const float h = omega * zeta * e * s / alpha;
    pOutParams.m_posPosCoef = e * c + h;
    pOutParams.m_posVelCoef = e * s / alpha;
    pOutParams.m_velPosCoef = -e * s * alpha - omega * zeta * h;
    pOutParams.m_velVelCoef = e * c - h;
  } else {
    // With omega 2 and t 0.5, e is about 0.368 and the position coefficient 0.736, so a resting
    // offset of 10 shrinks to 7.36.
    const float e = std::exp(-omega * t);
    pOutParams.m_posPosCoef = e + omega * t * e;
    pOutParams.m_posVelCoef = t * e;
    pOutParams.m_velPosCoef = -omega * omega * t * e;
    pOutParams.m_velVelCoef = e - omega * t * e;
  }
}

void SpringUtils::UpdateDampedSpringMotion(float& pPos, float& pVel, float equilibriumPos,
                                           const tDampedSpringMotionParams& springParams) {
  // Taken before pPos is overwritten, since the velocity line needs the old offset too.
  const float offset = pPos - equilibriumPos;
  const float velocity = pVel;
  pPos = offset * springParams.m_posPosCoef + velocity * springParams.m_posVelCoef + equilibriumPos;
  pVel = offset * springParams.m_velPosCoef + velocity * springParams.m_velVelCoef;
}

void SpringUtils::DoSpring(tDampedSpringMotionParams& springParams, float frequency, float damping,
                           float& current, float& velocity, float target) {
  CalcDampedSpringMotionParams(springParams, engine::World::Current().time().deltaTime(), frequency, damping);
  UpdateDampedSpringMotion(current, velocity, target, springParams);
}

}  // namespace orvan
