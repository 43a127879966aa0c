#include "platform/engine/headless_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// A paced run on a hand-driven real clock: waiting moves the clock to the moment asked for, and
// each frame may take some time of its own.
struct PacedRun {
  std::shared_ptr<FakeClock> real = std::make_shared<FakeClock>();
  std::vector<double> frameStarts;
  double frameCost = 0.0;

  HeadlessRunner::Options Options(HeadlessRunner::Pacing pacing, int framesPerSecond = 60) {
    HeadlessRunner::Options o;
    o.pacing = pacing;
    o.framesPerSecond = framesPerSecond;
    o.realClock = real;
    o.waitUntil = [this](double until) { real->Advance(until - real->Now()); };
    return o;
  }
  void Watch(World& world) {
    world.AddFrameHook(FramePhase::Update, 0, [this] {
      frameStarts.push_back(real->Now());
      real->Advance(frameCost);
    });
  }
  std::vector<double> Gaps() const {
    std::vector<double> gaps;
    for (size_t i = 1; i < frameStarts.size(); ++i) gaps.push_back(frameStarts[i] - frameStarts[i - 1]);
    return gaps;
  }
};

// The window loop follows the target frame rate the game sets; a rate the game changes applies
// from the next frame on; without one, it keeps its own rate.
TEST(HeadlessRunner, TargetFrameRatePacingFollowsTheWorldsTargetRate) {
  World world(std::make_shared<FakeClock>());
  PacedRun run;
  run.Watch(world);
  HeadlessRunner runner(world, run.Options(HeadlessRunner::Pacing::TargetFrameRate, 30));

  world.time().SetTargetFrameRate(-1);
  EXPECT_EQ(runner.Run(3), 3);
  world.time().SetTargetFrameRate(60);
  runner.Run(3);
  world.time().SetTargetFrameRate(20);
  runner.Run(2);
  const std::vector<double> gaps = run.Gaps();
  ASSERT_EQ(gaps.size(), 7u);
  EXPECT_NEAR(gaps[0], 1.0 / 30, 1e-9);
  EXPECT_NEAR(gaps[1], 1.0 / 30, 1e-9);
  EXPECT_NEAR(gaps[2], 1.0 / 30, 1e-9);
  EXPECT_NEAR(gaps[3], 1.0 / 60, 1e-9);
  EXPECT_NEAR(gaps[4], 1.0 / 60, 1e-9);
  EXPECT_NEAR(gaps[5], 1.0 / 60, 1e-9);
  EXPECT_NEAR(gaps[6], 1.0 / 20, 1e-9);
}

// Fixed pacing ignores the target rate (a headless copy runs as fast as it was asked); a frame
// that overruns is not followed by a burst of catch-up frames.
TEST(HeadlessRunner, FixedPacingKeepsItsRateAndDoesNotRaceAfterASlowFrame) {
  World world(std::make_shared<FakeClock>());
  world.time().SetTargetFrameRate(20);
  PacedRun run;
  run.Watch(world);
  HeadlessRunner runner(world, run.Options(HeadlessRunner::Pacing::Fixed, 50));
  runner.Run(3);
  run.frameCost = 0.1;  // five frames' worth
  runner.Run(3);
  const std::vector<double> gaps = run.Gaps();
  ASSERT_EQ(gaps.size(), 5u);
  EXPECT_NEAR(gaps[0], 0.02, 1e-9);
  EXPECT_NEAR(gaps[1], 0.02, 1e-9);
  EXPECT_NEAR(gaps[3], 0.1, 1e-9);
  EXPECT_NEAR(gaps[4], 0.1, 1e-9);
}

// Unpaced with a simulated clock: every frame is exactly one frame length of simulated time,
// every world of the run steps once per frame after the before-frame steps, and no wait happens.
TEST(HeadlessRunner, UnpacedRunsAdvanceTheSimulatedClockOneFrameAtATime) {
  auto simulated = std::make_shared<FakeClock>();
  World a(simulated), b(simulated);
  std::vector<std::string> order;
  a.AddFrameHook(FramePhase::Update, 0, [&] { order.push_back(&World::Current() == &a ? "a" : "?"); });
  b.AddFrameHook(FramePhase::Update, 0, [&] { order.push_back(&World::Current() == &b ? "b" : "?"); });
  HeadlessRunner::Options options;
  options.pacing = HeadlessRunner::Pacing::None;
  options.framesPerSecond = 50;
  options.simulatedClock = simulated;
  options.waitUntil = [](double) { ADD_FAILURE() << "an unpaced run waited"; };
  HeadlessRunner runner({&a, &b}, options);
  runner.BeforeEachFrame([&] { order.push_back("service"); });

  int frames = 0;
  EXPECT_EQ(runner.Run(10, [&] { return ++frames > 4; }), 4);
  EXPECT_NEAR(simulated->Now(), 4 * 0.02, 1e-12);
  EXPECT_EQ(order.size(), 12u);
  EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)), (std::vector<std::string>{"service", "a", "b"}));
  EXPECT_EQ(a.time().frameCount(), 4);
  EXPECT_DOUBLE_EQ(runner.FrameInterval(), 0.0);
}

}  // namespace
}  // namespace engine
