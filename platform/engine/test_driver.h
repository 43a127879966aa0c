#pragma once
// Deterministic stepping for tests and tools: a world on a fake clock, advanced by exact amounts.
#include <functional>
#include <memory>

#include "platform/engine/clock.h"
#include "platform/engine/core.h"

namespace engine {

class TestDriver {
 public:
  static constexpr float kDefaultStep = 1.0f / 60.0f;

  TestDriver() : clock_(std::make_shared<FakeClock>()), world_(clock_), scope_(world_) {}

  World& world() { return world_; }
  FakeClock& clock() { return *clock_; }

  // Advances the clock by `seconds`, then runs one frame.
  void Step(float seconds = kDefaultStep) {
    clock_->Advance(seconds);
    world_.Step();
  }
  void StepFrames(int frames, float seconds = kDefaultStep) {
    for (int i = 0; i < frames; ++i) Step(seconds);
  }
  // Steps until `done` holds or `maxFrames` ran; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames, float seconds = kDefaultStep) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step(seconds);
    }
    return done();
  }

 private:
  std::shared_ptr<FakeClock> clock_;
  World world_;
  World::Scope scope_;
};

}  // namespace engine
