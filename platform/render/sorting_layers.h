#pragma once
// Sorting layers: named bands drawn back to front in list order. "Default" always exists.
// Renderers name their layer; a name that is not in the list sorts as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class SortingLayers {
 public:
  SortingLayers();

  // Replaces the list; "Default" is added at the front when missing and duplicates are dropped.
  void Set(std::vector<std::string> names);
  // Reads {"sortingLayers": ["Background", "Default", ...]}; false (logged) leaves the list as is.
  bool LoadJson(std::string_view json, const std::string& sourceName);

  // Position of the layer in drawing order; unknown names give the position of "Default".
  int IndexOf(std::string_view name) const;
  bool Contains(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace engine::render
