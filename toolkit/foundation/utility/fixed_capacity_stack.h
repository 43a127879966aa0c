#pragma once
// A stack that keeps at most `capacity` items: pushing onto a full stack drops the oldest.
//
// Items live on a doubly linked list so that both the newest (head) and the oldest (tail)
// can be taken off in constant time. Each node owns the next older node; the links toward
// the top and the tail pointer are plain observers.
#include <memory>
#include <stdexcept>
#include <utility>

namespace orvan {

template <typename T>
class FixedCapacityStack {
 public:
  struct Node {
    T Value;
    std::unique_ptr<Node> Next;  // the next older item, toward the bottom
    Node* Prev = nullptr;        // the next newer item, toward the top
  };

  explicit FixedCapacityStack(int capacity) : capacity_(capacity) {}
  ~FixedCapacityStack() { Clear(); }
  FixedCapacityStack(const FixedCapacityStack&) = delete;
  FixedCapacityStack& operator=(const FixedCapacityStack&) = delete;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }

  void Push(T item) {
    auto node = std::make_unique<Node>(Node{std::move(item), nullptr, nullptr});
    if (!head_) {
      tail_ = node.get();
    } else {
      head_->Prev = node.get();
      node->Next = std::move(head_);
    }
    head_ = std::move(node);
    ++count_;
    if (count_ > capacity_) RemoveBottomElement();
  }

  // Takes the newest item off; an empty stack is a programming error.
  T Pop() {
    if (count_ == 0) throw std::logic_error("Stack is empty");
    std::unique_ptr<Node> old = std::move(head_);
    head_ = std::move(old->Next);
    if (head_) {
      head_->Prev = nullptr;
    } else {
      tail_ = nullptr;
    }
    --count_;
    return std::move(old->Value);
  }

  // Drops the oldest item; the others keep their order.
  void RemoveBottomElement() {
    if (count_ == 0) return;
    if (tail_->Prev) {
      tail_ = tail_->Prev;
      tail_->Next.reset();
    } else {
      head_.reset();
      tail_ = nullptr;
    }
    --count_;
  }

  void Clear() {
    // Unlink one node at a time so a long list is not freed by deep recursion.
    while (head_) head_ = std::move(head_->Next);
    tail_ = nullptr;
    count_ = 0;
  }

 private:
  std::unique_ptr<Node> head_;
  Node* tail_ = nullptr;
  int count_ = 0;
  int capacity_;
};

}  // namespace orvan
