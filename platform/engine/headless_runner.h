#pragma once
// Runs worlds frame after frame: a headless copy of the game, the game's window loop, tools, and
// the game's test harness.
//
// Pacing:
//   Fixed            real time at a fixed rate (a headless copy of the game: 60 frames a second)
//   TargetFrameRate  real time at the world's target frame rate (Time::SetTargetFrameRate), read
//                    every frame; while none is set (<= 0), at framesPerSecond
//   None             frames back to back. With a simulated clock every frame first advances it by
//                    exactly one frame length, so simulated time runs as fast as the machine steps.
//
// Several worlds on one clock (the game clients of a test) step in the order given, each as the
// current world, after the steps added with BeforeEachFrame (a session service in the process).
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/world.h"

namespace engine {

class HeadlessRunner {
 public:
  enum class Pacing { Fixed, TargetFrameRate, None };

  struct Options {
    Pacing pacing = Pacing::Fixed;
    // The Fixed rate, the TargetFrameRate fallback, and the frame length of a simulated clock.
    int framesPerSecond = 60;
    std::shared_ptr<FakeClock> simulatedClock;
    // The real time that paced runs follow, and how they wait for it (seconds on that clock).
    // Empty: the steady clock and a sleep. Tests inject both.
    std::shared_ptr<Clock> realClock;
    std::function<void(double until)> waitUntil;
  };

  // Fixed pacing at 60 frames a second.
  explicit HeadlessRunner(World& world);
  HeadlessRunner(World& world, Options options);
  HeadlessRunner(std::vector<World*> worlds, Options options);

  void BeforeEachFrame(std::function<void()> step) { before_.push_back(std::move(step)); }

  // One frame of every world (no pacing).
  void Frame();
  // Runs up to `frames` frames, paced as asked; stops early when `stop` returns true (it is asked
  // before each frame). Returns the frames run.
  long Run(long frames, const std::function<bool()>& stop = {});

  // Seconds from one frame to the next under this pacing now; 0 when frames are not held back.
  double FrameInterval() const;

 private:
  std::vector<World*> worlds_;
  Options options_;
  std::vector<std::function<void()>> before_;
};

}  // namespace engine
