#pragma once
// Runs a world frame after frame in real time at a fixed target rate, for apps without a window
// and for tools. Tests use TestDriver instead, which advances a fake clock.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/world.h"

namespace engine {

class HeadlessRunner {
 public:
  explicit HeadlessRunner(World& world, int framesPerSecond = 60)
      : world_(world), frameLength_(std::chrono::microseconds(1000000 / (framesPerSecond > 0 ? framesPerSecond : 60))) {}

  // Runs `frames` frames, sleeping between them; stops early when `stop` returns true.
  long Run(long frames, const std::function<bool()>& stop = {}) {
    auto next = std::chrono::steady_clock::now();
    long ran = 0;
    for (; ran < frames; ++ran) {
      if (stop && stop()) break;
      world_.Step();
      next += frameLength_;
      std::this_thread::sleep_until(next);
    }
    return ran;
  }

 private:
  World& world_;
  std::chrono::microseconds frameLength_;
};

}  // namespace engine
