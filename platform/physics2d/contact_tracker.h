#pragma once
// Trigger contacts kept per pair of collider groups (one group per game object), shared by the
// 2D and 3D worlds. Each step the world hands in the overlaps it found; the tracker reports
// Exit for pairs that ended, Enter for new pairs and Stay for every current pair. Ending a
// collider's contacts (disable, destroy) reports the Exits at once.
//
// Reports go out after the new state is committed, and each is checked again just before it
// is sent, so a listener may disable or destroy colliders while being told.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace engine::physics {

using ColliderId = std::uint32_t;

enum class TriggerPhase { Enter, Stay, Exit };

// One contact between two groups, told through one collider of each.
struct TriggerEvent {
  TriggerPhase phase;
  ColliderId a;
  ColliderId b;
};

class ContactTracker {
 public:
  using GroupPair = std::pair<std::uint64_t, std::uint64_t>;
  using ColliderPair = std::pair<ColliderId, ColliderId>;  // in the order of the group pair
  using ContactMap = std::map<GroupPair, std::set<ColliderPair>>;
  using Listener = std::function<void(const TriggerEvent&)>;

  // Records an overlap found this step into a map being built.
  static void Add(ContactMap& map, std::uint64_t groupA, ColliderId a, std::uint64_t groupB, ColliderId b);

  // Replaces the contacts by those found this step and reports the changes. alive tells
  // whether a collider still exists when an Exit is about to be sent.
  void Update(ContactMap found, const Listener& listener, const std::function<bool(ColliderId)>& alive);
  // Drops every contact of a collider; groups left without a touching collider get their Exit.
  void EndContactsOf(ColliderId id, const Listener& listener);

  bool AreTouching(std::uint64_t groupA, std::uint64_t groupB) const;
  size_t size() const { return contacts_.size(); }

 private:
  static void Tell(const Listener& listener, TriggerPhase phase, const ColliderPair& pair);
  ContactMap contacts_;
};

// Contact group numbers for objects, handed out in order of first use so that contacts and
// their reports come in the same order on every run. A number is held while any collider of
// its object uses it.
class GroupNumbers {
 public:
  std::uint64_t Acquire(const void* object);
  void Release(const void* object);

 private:
  struct Entry {
    std::uint64_t number;
    int users;
  };
  std::map<const void*, Entry> entries_;
  std::uint64_t next_ = 1;
};

}  // namespace engine::physics
