#include "toolkit/foundation/screen/spring_utils.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvan {
namespace {

struct SpringStep {
  float deltaTime, frequency, damping;
  float position, velocity;  // after one step from rest at 0 toward 1
};

// Closed-form values worked out by hand for the two regimes the game uses most.
TEST(SpringUtilsTest, OneStepFromRestMatchesTheClosedForm) {
  const std::vector<SpringStep> cases = {
      {1.0f / 60.0f, 10.0f, 0.35f, 0.0133335f, 1.5658464f},  // the default follower spring
      {0.1f, 10.0f, 1.0f, 0.264241f, 3.678794f},             // critically damped
  };
  for (const auto& c : cases) {
    SpringUtils::tDampedSpringMotionParams params;
    SpringUtils::CalcDampedSpringMotionParams(params, c.deltaTime, c.frequency, c.damping);
    float position = 0.0f, velocity = 0.0f;
    SpringUtils::UpdateDampedSpringMotion(position, velocity, 1.0f, params);
    EXPECT_NEAR(position, c.position, 2e-6f) << "damping " << c.damping;
    EXPECT_NEAR(velocity, c.velocity, 2e-5f) << "damping " << c.damping;
  }
}

// x'' = -w^2 x - 2 z w x', integrated with small fourth-order Runge-Kutta steps.
void Integrate(double w, double z, double seconds, double& x, double& v) {
  constexpr int kSteps = 20000;
  const double h = seconds / kSteps;
  auto acceleration = [&](double px, double pv) { return -w * w * px - 2.0 * z * w * pv; };
  for (int i = 0; i < kSteps; ++i) {
    const double k1x = v, k1v = acceleration(x, v);
    const double k2x = v + h / 2 * k1v, k2v = acceleration(x + h / 2 * k1x, v + h / 2 * k1v);
    const double k3x = v + h / 2 * k2v, k3v = acceleration(x + h / 2 * k2x, v + h / 2 * k2v);
    const double k4x = v + h * k3v, k4v = acceleration(x + h * k3x, v + h * k3v);
    x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
    v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
  }
}

TEST(SpringUtilsTest, EveryDampingRegimeFollowsTheOscillatorEquation) {
  struct Case {
    float frequency, damping;
  };
  for (const Case c : {Case{10, 0.35f}, Case{10, 1.0f}, Case{6, 2.5f}, Case{3, 0.0f}}) {
    SpringUtils::tDampedSpringMotionParams params;
    SpringUtils::CalcDampedSpringMotionParams(params, 0.05f, c.frequency, c.damping);
    float position = 2.0f, velocity = -1.0f;
    double x = 2.0 - 0.5, v = -1.0;  // offset from the equilibrium 0.5
    for (int step = 0; step < 10; ++step) SpringUtils::UpdateDampedSpringMotion(position, velocity, 0.5f, params);
    Integrate(c.frequency, c.damping, 0.5, x, v);
    EXPECT_NEAR(position, x + 0.5, 1e-4) << "damping " << c.damping;
    EXPECT_NEAR(velocity, v, 1e-3) << "damping " << c.damping;
  }
}

TEST(SpringUtilsTest, NoFrequencyMeansNoMotion) {
  for (float frequency : {0.0f, -3.0f, 5e-5f}) {
    SpringUtils::tDampedSpringMotionParams params;
    SpringUtils::CalcDampedSpringMotionParams(params, 0.1f, frequency, 0.5f);
    float position = 0.25f, velocity = 2.0f;
    SpringUtils::UpdateDampedSpringMotion(position, velocity, 1.0f, params);
    EXPECT_FLOAT_EQ(position, 0.25f);  // the identity: the velocity moves nothing
    EXPECT_FLOAT_EQ(velocity, 2.0f);
  }
}

TEST(SpringUtilsTest, NegativeDampingCountsAsUndamped) {
  SpringUtils::tDampedSpringMotionParams negative, zero;
  SpringUtils::CalcDampedSpringMotionParams(negative, 0.1f, 10.0f, -2.0f);
  SpringUtils::CalcDampedSpringMotionParams(zero, 0.1f, 10.0f, 0.0f);
  EXPECT_FLOAT_EQ(negative.m_posPosCoef, zero.m_posPosCoef);
  EXPECT_FLOAT_EQ(negative.m_velPosCoef, zero.m_velPosCoef);
}

}  // namespace
}  // namespace orvan
