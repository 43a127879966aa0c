#pragma once
// Event<Args...>: an ordered multicast callback list.
//
// Subscribers run in subscription order. Removing any subscriber (itself included) during a
// dispatch is safe: a removed subscriber is not called again, even later in the same dispatch.
// A subscriber bound to an owner is skipped and dropped once that owner is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  SubscriptionId Subscribe(Callback callback) { return Add(std::move(callback), nullptr); }

  // The callback is never called after `owner` is destroyed.
  SubscriptionId Subscribe(const Object* owner, Callback callback) {
    return Add(std::move(callback), owner ? owner->AliveToken() : nullptr);
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : entries_)
      if (entry->id == id) entry->removed = true;
    Compact();
  }

  void Clear() {
    for (auto& entry : entries_) entry->removed = true;
    Compact();
  }

  bool HasSubscribers() const {
    for (const auto& entry : entries_)
      if (Live(*entry)) return true;
    return false;
  }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (const auto& entry : entries_) n += Live(*entry);
    return n;
  }

  void Invoke(Args... args) {
    // A snapshot keeps iteration valid when subscribers add or remove entries.
    auto snapshot = entries_;
    ++dispatchDepth_;
    for (auto& entry : snapshot)
      if (Live(*entry)) entry->callback(args...);
    --dispatchDepth_;
    Compact();
  }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
    std::shared_ptr<bool> ownerAlive;  // null: not bound to an owner
    bool bound = false;
    bool removed = false;
  };

  static bool Live(const Entry& e) { return !e.removed && (!e.bound || (e.ownerAlive && *e.ownerAlive)); }

  SubscriptionId Add(Callback callback, std::shared_ptr<bool> ownerAlive) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++nextId_;
    entry->callback = std::move(callback);
    entry->bound = ownerAlive != nullptr;
    entry->ownerAlive = std::move(ownerAlive);
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
  }

  void Compact() {
    if (dispatchDepth_ > 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  SubscriptionId nextId_ = 0;
  int dispatchDepth_ = 0;
};

}  // namespace engine
