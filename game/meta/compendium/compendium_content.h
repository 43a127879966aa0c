#pragma once
// The compendium's authored texts and cell order, kept in data/compendium/compendium.json:
//   {"itemTitleSuffix":..., "hiddenItemTitle":..., "hiddenItemDescription":..., "indexPositions":[...]}
// A missing or damaged file gives empty texts and no order (a fresh order is drawn), with a warning.
#include <string>
#include <vector>

#include "platform/engine/data/json.h"

namespace zorp {

struct CompendiumContent {
  std::string itemTitleSuffix;
  std::string hiddenItemTitle;
  std::string hiddenItemDescription;
  std::vector<int> indexPositions;

  static CompendiumContent Load(const std::string& file);

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("itemTitleSuffix", &CompendiumContent::itemTitleSuffix),
                           engine::Field("hiddenItemTitle", &CompendiumContent::hiddenItemTitle),
                           engine::Field("hiddenItemDescription", &CompendiumContent::hiddenItemDescription),
                           engine::Field("indexPositions", &CompendiumContent::indexPositions));
  }
};

}  // namespace zorp
