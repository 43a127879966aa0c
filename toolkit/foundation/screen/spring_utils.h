#pragma once
// The exact closed-form step of a damped harmonic oscillator.
//
// The coefficients depend only on the step length, the angular frequency and the damping
// ratio, so a caller computes them once per frame and applies them to any number of
// values (one record per axis in the spring followers).
namespace orvan {

class SpringUtils {
 public:
  // Coefficients of one step: new offset and velocity as linear combinations of the old ones.
  struct tDampedSpringMotionParams {
    float m_posPosCoef = 1.0f;
    float m_posVelCoef = 0.0f;
    float m_velPosCoef = 0.0f;
    float m_velVelCoef = 1.0f;
  };

  // Fills `pOutParams` for a step of `deltaTime` seconds. Negative frequency and damping count
  // as 0; a frequency below 1e-4 gives the identity (no motion).
  static void CalcDampedSpringMotionParams(tDampedSpringMotionParams& pOutParams, float deltaTime,
                                           float angularFrequency, float dampingRatio);

  // Advances `pPos` and `pVel` by one step toward `equilibriumPos`.
  static void UpdateDampedSpringMotion(float& pPos, float& pVel, float equilibriumPos,
                                       const tDampedSpringMotionParams& springParams);

  // Computes the coefficients with the current world's frame time (not a caller-given step,
  // so a spring keeps pace with the game clock) and steps `current` toward `target`.
  static void DoSpring(tDampedSpringMotionParams& springParams, float frequency, float damping,
                       float& current, float& velocity, float target);
};

}  // namespace orvan
