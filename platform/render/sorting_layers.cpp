/*
 * Keeps an ordered list of layer names and turns a name into its drawing position. The
 * constructor, Set and LoadJson together hold one invariant: the list has no duplicates and
 * contains "Default". IndexOf leans on that invariant for its fallback.
 */
#include "platform/render/sorting_layers.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/engine/base/log.h"

namespace engine::render {

SortingLayers::SortingLayers() : names_{"Default"} {}

// {"Background", "UI", "Background"} becomes {"Default", "Background", "UI"}: the first occurrence
// fixes the position, and adding "Default" in front moves the others up by one. A "Default" that
// is present stays where it was listed.
void SortingLayers::Set(std::vector<std::string> names) {
  std::vector<std::string> unique;
  for (std::string& name : names)
    if (!name.empty() && std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
  if (std::find(unique.begin(), unique.end(), "Default") == unique.end()) unique.insert(unique.begin(), "Default");
  names_ = std::move(unique);
}

bool SortingLayers::LoadJson(std::string_view json, const std::string& sourceName) {
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("sortingLayers") || !root["sortingLayers"].is_array()) {
    Log::Warning("Sorting layers '" + sourceName + "' are not an object with a \"sortingLayers\" list");
    return false;
  }
  // Names are gathered here first, so a bad entry late in the array returns before names_ is
  // touched.
  std::vector<std::string> names;
  for (const nlohmann::json& name : root["sortingLayers"]) {
    if (!name.is_string()) {
      Log::Warning("Sorting layers '" + sourceName + "' hold a name that is not text");
      return false;
    }
    names.push_back(name.get<std::string>());
  }
  Set(std::move(names));
  return true;
}

int SortingLayers::IndexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  // Cannot miss, because "Default" is in the list, so the result is a valid index.
  if (it == names_.end()) it = std::find(names_.begin(), names_.end(), "Default");
  return static_cast<int>(it - names_.begin());
}

bool SortingLayers::Contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace engine::render
