/*
 * Steps a world through fixed time slices and counts live particles and trail points after each
 * stretch. The fixture supplies the driver that advances time and the headless frame the pixel
 * checks read. Counts are worked out from rate, lifetime and elapsed time.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

using testing::RenderFixture;

class Particles : public RenderFixture {
 protected:
  // Lifetime outlasts the tests that leave it alone and speed is zero, so particles only
  // accumulate, at the object's position: 10 per simulated second.
  ParticleSystem* MakeSystem() {
    auto* system = GameObject::Create("particles")->AddComponent<ParticleSystem>();
    system->emissionRate = 10.0f;
    system->startLifetime = 100.0f;
    system->startSpeed = 0.0f;
    return system;
  }
};

TEST_F(Particles, PlayStopEmissionAndSimulationSpeed) {
  ParticleSystem* system = MakeSystem();
  driver.StepFrames(10, 0.1f);  // plays from its first frame: 10 per second
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 10u);

  system->emissionEnabled = false;
  driver.StepFrames(10, 0.1f);
  EXPECT_EQ(system->particleCount(), 10u);
  EXPECT_FALSE(system->isEmitting());

  system->emissionEnabled = true;
  system->simulationSpeed = 2.0f;
  // Half a second at double speed simulates one second, adding 10 to the 10 kept.
  driver.StepFrames(5, 0.1f);
  EXPECT_EQ(system->particleCount(), 20u) << "twice as fast";

  system->Stop();
  driver.StepFrames(5, 0.1f);
  EXPECT_EQ(system->particleCount(), 20u) << "stopping keeps live particles";
  EXPECT_TRUE(system->isAlive());
  system->Stop(true);
  EXPECT_EQ(system->particleCount(), 0u);
  EXPECT_FALSE(system->isAlive());
}

TEST_F(Particles, ParticlesExpireAndDraw) {
  ParticleSystem* system = MakeSystem();
  system->startLifetime = 0.35f;
  system->startSize = 2.0f;
  system->startColor = Color(0, 1, 0, 1);
  system->endAlpha = 1.0f;
  // Two seconds emit about 20, but only those from the last 0.35 s live on: 3.5 at this rate,
  // hence at most 4.
  driver.StepFrames(20, 0.1f);
  EXPECT_LE(system->particleCount(), 4u);
  EXPECT_EQ(Pixel(100, 50), Color32(0, 255, 0, 255));
}

TEST_F(Particles, TrailGrowsWhileEmittingAndRunsOut) {
  GameObject* object = GameObject::Create("trail");
  auto* trail = object->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->startWidth = 1.0f;
  trail->startColor = trail->endColor = Color(1, 0, 1, 1);
  for (int i = 0; i < 5; ++i) {
    // Points fall at x = -4, -2, 0, 2 and 4; pixel 80 is world x = -2.
    object->transform().SetPosition({-4.0f + 2.0f * i, 0, 0});
    driver.Step(0.05f);
  }
  EXPECT_EQ(trail->positionCount(), 5u);
  EXPECT_EQ(Pixel(80, 50), Color32(255, 0, 255, 255)) << "the ribbon covers the path";
  trail->emitting = false;
  object->transform().SetPosition({9, 0, 0});
  driver.Step(0.05f);
  EXPECT_EQ(trail->positionCount(), 5u) << "no new points while not emitting";
  // The newest point is now 0.55 s old, past the trail's 0.5 s.
  driver.StepFrames(10, 0.05f);
  EXPECT_EQ(trail->positionCount(), 0u);
}

}  // namespace
}  // namespace engine::render
