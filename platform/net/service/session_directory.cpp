/*
 * Keeps the joinable sessions of all partitions behind one mutex, for matching and for lobby
 * lists. Put and Remove keep two views in step: the entries by order, and an index by property set
 * that points into them. Each change only raises the partition's version; ListOf encodes the list
 * again when the version differs and kListRebuildSeconds have passed. Public calls take the lock,
 * while Unindex, ForgetEmpty and Rebuild expect it to be held.
 */
#include "platform/net/service/session_directory.h"

#include <algorithm>

#include "platform/net/wire/codec.h"
#include "platform/net/wire/network_text.h"

namespace engine::net {
namespace {

// Bytes one summary adds to an encoded SessionList (see docs/protocol.md).
size_t SummaryBytes(const SessionSummary& s) {
  // Has to match the encoder, since Rebuild relies on it to stay within the message limit. Name
  // "abc" with one property "map" counts 2 + 3 + 4 + 2 = 11, plus 2 + 3 + 1 = 6, so 17 bytes.
  size_t bytes = 2 + s.name.size() + 4 + 2;
  for (const auto& p : s.properties) bytes += 2 + p.key.size() + 1;
  return bytes;
}

// Extra properties on the session do not matter, and an empty wish matches every session.
bool Includes(const std::vector<SessionProperty>& have, const std::vector<SessionProperty>& wanted) {
  for (const auto& w : wanted) {
    auto it = std::find_if(have.begin(), have.end(), [&](const SessionProperty& h) { return h.key == w.key; });
    if (it == have.end() || it->value != w.value) return false;
  }
  return true;
}

}  // namespace

std::vector<SessionProperty> CleanProperties(const std::vector<SessionProperty>& properties) {
  std::vector<SessionProperty> out;
  for (const auto& p : properties) {
    std::string key = CleanNetworkText(p.key);
    CutToBytes(key, kMaxPropertyKeyBytes);
    // Compared after cleaning and cutting, because two different raw keys can become the same one;
    // the first keeps its value.
    const bool seen = std::any_of(out.begin(), out.end(), [&](const SessionProperty& q) { return q.key == key; });
    if (!seen) out.push_back({std::move(key), p.value});
  }
  return out;
}

std::string PropertiesKey(const std::vector<SessionProperty>& properties) {
  std::vector<const SessionProperty*> sorted;
  for (const auto& p : properties) sorted.push_back(&p);
  // Sorting makes the key independent of the order given: b false and a true yield a, 0x01, b,
  // 0x02 either way round.
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
  std::string key;
  // Cleaned keys hold no control characters, so these separators cannot be forged.
  for (const auto* p : sorted) key += p->key + (p->value ? "\x01" : "\x02");
  return key;
}

SessionDirectory::SessionDirectory(std::vector<uint16_t> ports) : ports_(std::move(ports)) {
  empty_.bytes = std::make_shared<const std::vector<uint8_t>>(Encode(SessionListMsg{}));
}

// Depends only on the name and the number of ports, so threads agree on a name's home without
// asking each other. ports_ must not be empty, as the hash is taken modulo its size.
size_t SessionDirectory::HomeOf(const std::string& name) const {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across runs and builds
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  return static_cast<size_t>(hash % ports_.size());
}

uint64_t SessionDirectory::TakeOrder() {
  std::lock_guard lock(mutex_);
  return nextOrder_++;
}

void SessionDirectory::Unindex(Partition& partition, const Entry& entry) {
  auto bucket = partition.byProperties.find(PropertiesKey(entry.summary.properties));
  if (bucket == partition.byProperties.end()) return;
  bucket->second.erase(entry.order);
  // Empty buckets must go, because FindJoinable reads the first element of a bucket without
  // checking.
  if (bucket->second.empty()) partition.byProperties.erase(bucket);
}

void SessionDirectory::Put(const std::string& key, Entry entry, double now) {
  std::lock_guard lock(mutex_);
  ForgetEmpty(now);
  Partition& partition = partitions_[key];
  auto it = partition.joinable.find(entry.order);
  if (it != partition.joinable.end()) {
    // Must come before the overwrite: the old properties are needed to find the bucket the entry
    // sits in.
    Unindex(partition, it->second);
    it->second = std::move(entry);
  } else {
    it = partition.joinable.emplace(entry.order, std::move(entry)).first;
  }
  // The index holds a pointer to the stored entry, so entries must keep their address while they
  // are in joinable.
  partition.byProperties[PropertiesKey(it->second.summary.properties)][it->first] = &it->second;
  partition.changedVersion = nextVersion_++;
}

void SessionDirectory::Remove(const std::string& key, uint64_t order, double now) {
  std::lock_guard lock(mutex_);
  ForgetEmpty(now);
  auto p = partitions_.find(key);
  if (p == partitions_.end()) return;
  Partition& partition = p->second;
  auto it = partition.joinable.find(order);
  if (it == partition.joinable.end()) return;
  Unindex(partition, it->second);
  partition.joinable.erase(it);
  partition.changedVersion = nextVersion_++;
  if (partition.joinable.empty()) emptied_.emplace_back(now, key);
}

void SessionDirectory::ForgetEmpty(double now) {
  while (!emptied_.empty() && now - emptied_.front().first >= kListRebuildSeconds) {
    auto it = partitions_.find(emptied_.front().second);
    // A partition may have been filled again since it was queued, so it is checked once more
    // before it is erased.
    if (it != partitions_.end() && it->second.joinable.empty() && now - it->second.builtAt >= kListRebuildSeconds)
      partitions_.erase(it);
    emptied_.pop_front();
  }
}

std::optional<SessionDirectory::Entry> SessionDirectory::FindJoinable(
    const std::string& key, const std::vector<SessionProperty>& properties) const {
  std::lock_guard lock(mutex_);
  auto p = partitions_.find(key);
  if (p == partitions_.end()) return std::nullopt;
  const Partition& partition = p->second;
  // The game asks for exactly the properties its sessions are made with: one lookup.
  auto exact = partition.byProperties.find(PropertiesKey(properties));
  // The lowest order in the bucket wins, so the oldest exact match is filled first. The entry is
  // returned as a copy and stays valid after the lock is released.
  if (exact != partition.byProperties.end()) return *exact->second.begin()->second;
  // Otherwise one look per distinct set of properties, never per session.
  const Entry* best = nullptr;
  for (const auto& [setKey, orders] : partition.byProperties) {
    // Sessions in one bucket share the same properties, so its oldest one can stand for all of
    // them.
    const Entry* oldest = orders.begin()->second;
    if ((!best || oldest->order < best->order) && Includes(oldest->summary.properties, properties)) best = oldest;
  }
  if (!best) return std::nullopt;
  return *best;
}

void SessionDirectory::Rebuild(Partition& partition, double now) {
  SessionListMsg message;
  std::map<std::string, size_t> perOwner;
  size_t bytes = Encode(SessionListMsg{}).size();
  for (const auto& [order, entry] : partition.joinable) {
    if (message.sessions.size() >= kMaxListedSessions) break;
    size_t& shown = perOwner[entry.owner];
    if (!entry.owner.empty() && shown >= kMaxListedPerAddress) continue;  // unknown addresses are not capped
    const size_t more = SummaryBytes(entry.summary);
    // A full message ends the walk, whereas an owner at its cap is only skipped so that others
    // still get listed.
    if (bytes + more > kMaxMessageBytes) break;
    bytes += more;
    ++shown;
    message.sessions.push_back(entry.summary);
  }
  // A new buffer is made instead of changing the old one, so lists already handed out stay intact.
  partition.list.bytes = std::make_shared<const std::vector<uint8_t>>(Encode(message));
  partition.list.version = partition.changedVersion;
  partition.builtAt = now;
}

SessionDirectory::List SessionDirectory::ListOf(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  ForgetEmpty(now);
  auto p = partitions_.find(key);
  if (p == partitions_.end()) return empty_;
  Partition& partition = p->second;
  // Inside the interval callers get the previous list even if sessions have changed, which bounds
  // the encoding work however often lists are asked for.
  if (partition.list.version != partition.changedVersion && now - partition.builtAt >= kListRebuildSeconds)
    Rebuild(partition, now);
  return partition.list.bytes ? partition.list : empty_;
}

}  // namespace engine::net
