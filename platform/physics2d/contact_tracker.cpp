/*
 * Turns the overlaps of each step into Enter, Stay and Exit reports between groups. A map built
 * with Add is handed to Update, which compares its keys with the stored contacts, so several
 * touching colliders of the same two groups count as one contact. EndContactsOf takes a single
 * collider out without waiting for the next Update.
 */
#include "platform/physics2d/contact_tracker.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine::physics {

// The smaller group number goes first and the colliders swap along with it, so an overlap found
// from either side lands in one entry: groups 5 and 2 with colliders a and b become key {2, 5}
// with pair {b, a}.
void ContactTracker::Add(ContactMap& map, std::uint64_t groupA, ColliderId a, std::uint64_t groupB, ColliderId b) {
  if (groupA < groupB) map[{groupA, groupB}].insert({a, b});
  else map[{groupB, groupA}].insert({b, a});
}

void ContactTracker::Tell(const Listener& listener, TriggerPhase phase, const ColliderPair& pair) {
  if (listener) listener(TriggerEvent{phase, pair.first, pair.second});
}

bool ContactTracker::AreTouching(std::uint64_t groupA, std::uint64_t groupB) const {
  return contacts_.count(std::minmax(groupA, groupB)) != 0;
}

void ContactTracker::EndContactsOf(ColliderId id, const Listener& listener) {
  std::vector<ColliderPair> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    std::set<ColliderPair>& pairs = it->second;
    ColliderPair last{};
    for (auto p = pairs.begin(); p != pairs.end();) {
      if (p->first == id || p->second == id) {
        last = *p;
        p = pairs.erase(p);
      } else {
        ++p;
      }
    }
    // A contact ends only with its last collider pair: given {1, 9} and {2, 9}, ending collider 1
    // leaves {2, 9} and sends no Exit.
    if (pairs.empty()) {
      ended.push_back(last);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  // Sent after the loop, because a listener that changes contacts_ could invalidate the iterators.
  for (const ColliderPair& pair : ended) Tell(listener, TriggerPhase::Exit, pair);
}

void ContactTracker::Update(ContactMap found, const Listener& listener, const std::function<bool(ColliderId)>& alive) {
  std::vector<ColliderPair> exits;
  std::vector<GroupPair> entered;
  for (const auto& [key, pairs] : contacts_) {
    // Needs a non-empty set; Add inserts into each entry it makes, and EndContactsOf erases
    // emptied ones.
    if (!found.count(key)) exits.push_back(*pairs.begin());
  }
  for (const auto& [key, pairs] : found) {
    if (!contacts_.count(key)) entered.push_back(key);
  }
  contacts_ = std::move(found);

  for (const ColliderPair& pair : exits) {
    if (alive(pair.first) && alive(pair.second)) Tell(listener, TriggerPhase::Exit, pair);
  }
  // The pair as it stands now: a listener may have ended it meanwhile.
  auto current = [this](const GroupPair& key) -> std::optional<ColliderPair> {
    auto it = contacts_.find(key);
    if (it == contacts_.end()) return std::nullopt;
    return *it->second.begin();
  };
  for (const GroupPair& key : entered) {
    if (auto pair = current(key)) Tell(listener, TriggerPhase::Enter, *pair);
  }
  std::vector<GroupPair> staying;
  // Keys are copied so that listeners may erase entries meanwhile. Pairs that just entered get a
  // Stay in the same update.
  for (const auto& entry : contacts_) staying.push_back(entry.first);
  for (const GroupPair& key : staying) {
    if (auto pair = current(key)) Tell(listener, TriggerPhase::Stay, *pair);
  }
}

std::uint64_t GroupNumbers::Acquire(const void* object) {
  auto [it, added] = entries_.try_emplace(object, Entry{next_, 0});
  // Numbers are not reused: an object that was fully released gets a new one next time.
  if (added) ++next_;
  ++it->second.users;
  return it->second.number;
}

void GroupNumbers::Release(const void* object) {
  auto it = entries_.find(object);
  if (it != entries_.end() && --it->second.users <= 0) entries_.erase(it);
}

}  // namespace engine::physics
