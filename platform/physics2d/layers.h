#pragma once
// Named physics layers: up to 32 layers addressed by index, masks as bit sets.
//
// The names come from data (data/physics/layers.json), so the table is loaded at start and
// looked up by name afterwards ("Wall", "UI", ...). A bad file leaves the table unchanged.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <array>

namespace engine::physics {

using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kNoLayers = 0u;

// The bit of one layer; an index outside 0..31 gives an empty mask.
constexpr LayerMask MaskOfLayer(int layer) {
  return (layer >= 0 && layer < kLayerCount) ? (LayerMask{1} << layer) : kNoLayers;
}

class LayerTable {
 public:
  // Only "Default" at index 0 until something is loaded.
  LayerTable();

  // Reads {"layers": ["Default", "Wall", ...]}: the position in the list is the layer index,
  // an empty string leaves that index unnamed. On any error returns false, fills *error when
  // given, and keeps the previous names.
  bool LoadJson(std::string_view text, std::string* error = nullptr);
  bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

  // -1 for an unknown or empty name.
  int NameToLayer(std::string_view name) const;
  // Empty for an unnamed or out-of-range index.
  const std::string& LayerToName(int layer) const;
  // Union of the named layers; unknown names add nothing.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine::physics
