#pragma once
// A stack on a growable array that keeps at most `capacity` items: pushing onto a full
// stack first drops the oldest item.
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvan {

template <typename T>
class LimitedStack {
 public:
  explicit LimitedStack(int capacity) : capacity_(capacity) {
    if (capacity < 1) throw std::invalid_argument("LimitedStack capacity must be at least 1");
    items_.reserve(static_cast<size_t>(capacity));
  }

  int Count() const { return static_cast<int>(items_.size()); }

  void Push(T item) {
    if (Count() >= capacity_) RemoveBottomElement();
    items_.push_back(std::move(item));
  }

  // Takes the newest item off; an empty stack is a programming error.
  T Pop() {
    if (items_.empty()) throw std::logic_error("Stack is empty");
    T top = std::move(items_.back());
    items_.pop_back();
    return top;
  }

  // Drops the oldest item; the others keep their order (the top stays on top).
  void RemoveBottomElement() {
    if (!items_.empty()) items_.erase(items_.begin());
  }

 private:
  std::vector<T> items_;  // bottom first
  int capacity_;
};

}  // namespace orvan
