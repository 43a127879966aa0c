#pragma once
// Every call a stand-in receives and every event it raises, in order: written to the log
// ("ad-mediation stand-in: show rewarded video") and kept for tests to read back.
#include <string>
#include <vector>

#include "platform/engine/base/log.h"

namespace engine::services {

class StandInJournal {
 public:
  explicit StandInJournal(std::string name) : prefix_(std::move(name) + " stand-in: ") {}
  void Write(const std::string& entry) {
    Log::Info(prefix_ + entry);
    entries_.push_back(entry);
  }
  const std::vector<std::string>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::string prefix_;
  std::vector<std::string> entries_;
};

}  // namespace engine::services
