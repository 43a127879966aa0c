/*
 * Steps a list of worlds frame by frame. Construction fills in the real clock and the waiting
 * function if they were not given. Run repeats Frame and then waits for a deadline built from
 * FrameInterval, while Frame itself does no waiting.
 */
#include "platform/engine/headless_runner.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
// The rate is a divisor later, so zero and negative values fall back to 60.
int ValidRate(int framesPerSecond) { return framesPerSecond > 0 ? framesPerSecond : 60; }
}  // namespace

HeadlessRunner::HeadlessRunner(World& world) : HeadlessRunner(world, Options{}) {}

HeadlessRunner::HeadlessRunner(World& world, Options options) : HeadlessRunner(std::vector<World*>{&world}, std::move(options)) {}

HeadlessRunner::HeadlessRunner(std::vector<World*> worlds, Options options)
    : worlds_(std::move(worlds)), options_(std::move(options)) {
  options_.framesPerSecond = ValidRate(options_.framesPerSecond);
  if (!options_.realClock) options_.realClock = std::make_shared<SteadyClock>();
  if (!options_.waitUntil) {
    // Captures the clock by value rather than the runner, so the function stays valid when the
    // runner is copied or moved.
    options_.waitUntil = [clock = options_.realClock](double until) {
      const double wait = until - clock->Now();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    };
  }
}

double HeadlessRunner::FrameInterval() const {
  switch (options_.pacing) {
    case Pacing::Fixed:
      return 1.0 / options_.framesPerSecond;
    case Pacing::TargetFrameRate: {
      const int target = worlds_.empty() ? 0 : worlds_.front()->time().targetFrameRate();
      return 1.0 / (target > 0 ? target : options_.framesPerSecond);
    }
    case Pacing::None:
      break;
  }
  return 0.0;
}

void HeadlessRunner::Frame() {
  // The simulated clock moves once per frame, however many worlds step.
  if (options_.simulatedClock) options_.simulatedClock->Advance(1.0 / options_.framesPerSecond);
  for (const auto& step : before_) step();
  for (World* world : worlds_) {
    World::Scope scope(*world);
    world->Step();
  }
}

long HeadlessRunner::Run(long frames, const std::function<bool()>& stop) {
  Clock& clock = *options_.realClock;
  double next = clock.Now();
  long ran = 0;
  for (; ran < frames; ++ran) {
    if (stop && stop()) break;
    Frame();
    // Deadlines build on the previous one: with 0.02 s from 10.00, a frame ending at 10.015 waits
    // until 10.02, while one ending at 10.05 restarts the schedule there.
    const double interval = FrameInterval();
    if (interval <= 0) continue;
    // A frame that overran starts the schedule afresh instead of racing to catch up.
    next = std::max(next + interval, clock.Now());
    options_.waitUntil(next);
  }
  return ran;
}

}  // namespace engine
