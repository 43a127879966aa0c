#pragma once
// Graphics quality levels of the current world: named levels and the current one. Both backends
// draw the same at every level; the level is kept for the settings that show and choose it.
#include <string>
#include <vector>

namespace engine::render {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Out-of-range levels are ignored.
  static void SetQualityLevel(int level, bool applyExpensiveChanges);
};

}  // namespace engine::render
