#include "platform/net/service/session_directory.h"

namespace engine::net {

size_t SessionDirectory::HomeOf(const std::string& name) const {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across runs and builds
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  return static_cast<size_t>(hash % ports_.size());
}

uint64_t SessionDirectory::TakeOrder() {
  std::lock_guard lock(mutex_);
  return nextOrder_++;
}

uint64_t SessionDirectory::Publish(size_t thread, const std::string& partition, std::vector<Entry> sessions) {
  std::lock_guard lock(mutex_);
  const uint64_t version = nextVersion_++;
  Listed& listed = partitions_[partition];
  listed.version = version;
  if (sessions.empty()) {
    listed.byThread.erase(thread);
    if (listed.byThread.empty()) partitions_.erase(partition);
  } else {
    listed.byThread[thread] = std::move(sessions);
  }
  return version;
}

std::vector<SessionDirectory::Entry> SessionDirectory::Others(size_t thread, const std::string& partition) const {
  std::lock_guard lock(mutex_);
  std::vector<Entry> out;
  auto it = partitions_.find(partition);
  if (it == partitions_.end()) return out;
  for (const auto& [t, entries] : it->second.byThread)
    if (t != thread) out.insert(out.end(), entries.begin(), entries.end());
  return out;
}

uint64_t SessionDirectory::Version(const std::string& partition) const {
  std::lock_guard lock(mutex_);
  auto it = partitions_.find(partition);
  return it == partitions_.end() ? 0 : it->second.version;
}

}  // namespace engine::net
