/*
 * Loads a table of layer names from JSON and translates between names, indexes and bit masks.
 * LoadFile reads the whole file and passes the text to LoadJson, which fills a local array and
 * replaces the names in use only once every entry has been accepted.
 */
#include "platform/physics2d/layers.h"

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

namespace engine::physics {

namespace {
// LayerToName returns a reference, so its out-of-range case needs a string that outlives the call.
const std::string kEmptyName;

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}
}  // namespace

LayerTable::LayerTable() { names_[0] = "Default"; }

bool LayerTable::LoadJson(std::string_view text, std::string* error) {
  // With exceptions off, malformed text yields a discarded value, which the next check turns into
  // an error.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return Fail(error, "layer file is not a JSON object");
  const auto list = root.find("layers");
  if (list == root.end() || !list->is_array()) return Fail(error, "layer file has no \"layers\" list");
  if (list->size() > static_cast<size_t>(kLayerCount)) return Fail(error, "layer file names more than 32 layers");

  std::array<std::string, kLayerCount> names;
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    if (!entry.is_string()) return Fail(error, "layer " + std::to_string(i) + " is not a string");
    std::string name = entry.get<std::string>();
    // Empty entries skip the duplicate check, since many indexes may be unnamed.
    if (!name.empty()) {
      for (size_t j = 0; j < i; ++j) {
        if (names[j] == name) return Fail(error, "layer name \"" + name + "\" appears twice");
      }
    }
    names[i] = std::move(name);
  }
  // Replaces all 32 names, so indexes beyond a shorter list become unnamed.
  names_ = std::move(names);
  return true;
}

bool LayerTable::LoadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open layer file " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return LoadJson(text.str(), error);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Otherwise an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return kEmptyName;
  return names_[layer];
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = kNoLayers;
  // An unknown name gives -1 and so an empty mask; names at indexes 0 and 3 give 1 | 8 = 9.
  for (std::string_view name : names) mask |= MaskOfLayer(NameToLayer(name));
  return mask;
}

}  // namespace engine::physics
