/*
 * Checks a chosen level against the remembered number of platform levels: with four names, 0 to 3
 * are applied and -1 or 4 is ignored.
 */
#include "toolkit/interface/settings/game_graphic_settings.h"

#include "platform/render/quality_settings.h"

namespace orvan {

void GameGraphicSettings::ChangeQualityLevel(int level) {
  using engine::render::QualitySettings;
  if (_numberOfQualityLevels <= 0) _numberOfQualityLevels = static_cast<int>(QualitySettings::names().size());
  if (level >= 0 && level < _numberOfQualityLevels) QualitySettings::SetQualityLevel(level, true);
}

}  // namespace orvan
