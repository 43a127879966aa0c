/*
 * The level is an index into a fixed list of three names, held per world; a new one is tested
 * against the list's size, so 0 to 2 pass.
 */
#include "platform/render/quality_settings.h"

#include "platform/engine/world_local.h"

namespace engine::render {

namespace {
WorldLocal<int> gLevel(2);
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = {"Low", "Medium", "High"};
  return kNames;
}

int QualitySettings::GetQualityLevel() { return *gLevel; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  if (level >= 0 && level < static_cast<int>(names().size())) gLevel = level;
}

}  // namespace engine::render
