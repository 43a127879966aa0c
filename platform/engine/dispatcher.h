#pragma once
// The main-thread queue: work posted from any thread runs on the main thread when the world
// pumps it, once per frame.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/frame_guard.h"

namespace engine {

class Dispatcher {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }

  // Runs what was queued before the call; work posted while pumping waits for the next pump.
  void Pump() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(queue_);
    }
    for (auto& work : batch) RunGuarded(work, [] { return std::string("work posted to the main thread"); });
  }

  size_t Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine

#include <memory>

namespace engine {
// The dispatcher of the current world; continuations of asynchronous work post to it.
std::shared_ptr<Dispatcher> CurrentDispatcher();
}  // namespace engine
