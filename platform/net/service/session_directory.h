#pragma once
// What the service threads of one process share: every joinable session (open, visible, not
// full) per partition, indexed as sessions change, so a lobby list or a matchmaking start costs
// the same however many sessions there are. A session itself lives on one thread only; its
// thread puts its summary here whenever it changes. A lone service keeps a directory of its own.
//
// Lobby lists are built here, at most once per kListRebuildSeconds per partition and only when
// something changed, and handed out as the same encoded bytes to every thread and request. They
// hold joinable sessions in creation order, at most kMaxListedPerAddress of them per owner's
// address (so one address cannot fill the list), as many as one message holds.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/wire/messages.h"

namespace engine::net {

inline constexpr double kListRebuildSeconds = 0.25;
inline constexpr size_t kMaxListedPerAddress = 3;

class SessionDirectory {
 public:
  struct Entry {
    SessionSummary summary;
    uint64_t order = 0;  // creation order across every thread: the list's order
    size_t thread = 0;
    std::string owner;  // the master's address
  };
  struct List {
    uint64_t version = 0;  // changes whenever the bytes do
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // an encoded SessionList
  };

  // One service thread per port, thread i on ports[i].
  explicit SessionDirectory(std::vector<uint16_t> ports);

  size_t threadCount() const { return ports_.size(); }
  uint16_t PortOf(size_t thread) const { return ports_[thread]; }
  // The thread a new session of this name is created on; the same on every thread.
  size_t HomeOf(const std::string& name) const;
  uint64_t TakeOrder();

  // Lists (or updates) a joinable session under its `order`; Remove takes it off. `now` is the
  // caller's clock, the one ListOf is given.
  void Put(const std::string& partition, Entry entry, double now);
  void Remove(const std::string& partition, uint64_t order, double now);
  // The joinable session for a matchmaking start wanting `properties` (cleaned like a session's):
  // the oldest whose properties equal them, else the oldest whose properties include them.
  std::optional<Entry> FindJoinable(const std::string& partition, const std::vector<SessionProperty>& properties) const;
  // The partition's lobby list as of `now` (rebuilt when it changed and the last build is
  // kListRebuildSeconds old).
  List ListOf(const std::string& partition, double now);

 private:
  struct Partition {
    std::map<uint64_t, Entry> joinable;  // by order
    // Matchmaking index: joinable orders by their exact set of properties.
    std::map<std::string, std::map<uint64_t, const Entry*>> byProperties;
    uint64_t changedVersion = 0;  // of the last Put or Remove
    List list;
    double builtAt = -1e300;
  };
  void Unindex(Partition& partition, const Entry& entry);
  void Rebuild(Partition& partition, double now);
  // Forgets partitions empty for a while (one rebuild interval, so that forgetting one never
  // lets its list be rebuilt sooner).
  void ForgetEmpty(double now);

  const std::vector<uint16_t> ports_;
  mutable std::mutex mutex_;
  std::map<std::string, Partition> partitions_;
  std::deque<std::pair<double, std::string>> emptied_;  // when each partition last became empty
  uint64_t nextOrder_ = 0;
  uint64_t nextVersion_ = 1;  // one counter for all partitions: a forgotten partition never reuses a version
  List empty_;
};

// The canonical text of a set of properties: equal sets, equal texts.
std::string PropertiesKey(const std::vector<SessionProperty>& properties);
// Properties as a session keeps them: keys cleaned and cut, a repeated key keeping its first value.
std::vector<SessionProperty> CleanProperties(const std::vector<SessionProperty>& properties);

}  // namespace engine::net
