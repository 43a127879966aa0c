#pragma once
// What the service threads of one process share: each thread's listed sessions per partition,
// so every lobby lists them all and a start finds its session on whichever thread holds it. A
// session itself lives on one thread only; the directory holds copies of summaries, published
// by their thread at the end of each of its turns.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/wire/messages.h"

namespace engine::net {

class SessionDirectory {
 public:
  struct Entry {
    SessionSummary summary;
    uint64_t order = 0;  // creation order across every thread: the merged list's order
    size_t thread = 0;
  };

  // One service thread per port, thread i on ports[i].
  explicit SessionDirectory(std::vector<uint16_t> ports) : ports_(std::move(ports)) {}

  size_t threadCount() const { return ports_.size(); }
  uint16_t PortOf(size_t thread) const { return ports_[thread]; }
  // The thread a new session of this name is created on; the same on every thread.
  size_t HomeOf(const std::string& name) const;
  uint64_t TakeOrder();

  // Replaces `thread`'s sessions of `partition`; returns the partition's new version.
  uint64_t Publish(size_t thread, const std::string& partition, std::vector<Entry> sessions);
  // Every thread's sessions of `partition` except `thread`'s own.
  std::vector<Entry> Others(size_t thread, const std::string& partition) const;
  // Changes whenever a thread publishes to `partition`, so a thread knows its lobby list is stale.
  uint64_t Version(const std::string& partition) const;

 private:
  struct Listed {
    std::map<size_t, std::vector<Entry>> byThread;
    uint64_t version = 0;
  };
  const std::vector<uint16_t> ports_;
  mutable std::mutex mutex_;
  std::map<std::string, Listed> partitions_;
  uint64_t nextOrder_ = 0;
  uint64_t nextVersion_ = 1;  // one counter for all partitions: a forgotten partition never reuses a version
};

}  // namespace engine::net
