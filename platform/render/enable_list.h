#pragma once
// EnableList: the components of one kind that are enabled right now, in the order they were
// enabled (the newest last). Components add themselves in OnEnable and remove themselves in
// OnDisable, so the renderer never walks the scene to find them.
#include <algorithm>
#include <vector>

namespace engine::render {

template <class T>
class EnableList {
 public:
  void Add(T* item) {
    Remove(item);
    items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine::render
