#pragma once
// ThemesSO: the theme asset, two tables of seven accent colours (the web portal's theme and the
// mobile one; this build reads the mobile one). ThemeColourManager publishes it at its immediate
// step, before any themed component's first frame.
//
// File form (data/themes/themes.json): {"wexloTheme":{"accentColours":["#RRGGBB", ...]},
// "mobileGamesTheme":{"accentColours":[...]}}; a colour that does not read is left empty.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/math/color.h"
#include "toolkit/foundation/managers/base_manager.h"
#include "toolkit/foundation/values/shared_values.h"

namespace zorp::theme_colours {

enum class ThemeColours : int { Accent_0 = 0, Accent_1, Accent_2, Accent_3, Accent_4, Accent_5, Accent_6 };

class ThemesSO : public std::enable_shared_from_this<ThemesSO> {
 public:
  struct Themes {
    std::vector<std::shared_ptr<orvan::SharedColorValuesSO>> accentColours;
  };
  Themes wexloTheme;
  Themes mobileGamesTheme;

  // The mobile theme's accent colour of the published asset; none (with a warning naming the
  // reason) when no asset is published or its table has no such colour.
  static std::optional<engine::Color> GetColour(ThemeColours colour);
  // Makes this asset (held by a shared_ptr) the published one.
  void Initialise();
  static std::shared_ptr<ThemesSO> Instance();

  // The asset in `file`; a missing or damaged file gives empty tables and a warning.
  static std::shared_ptr<ThemesSO> Load(const std::string& file);
};

class ThemeColourManager : public orvan::BaseManager {
 public:
  // --- scene data ---
  std::shared_ptr<ThemesSO> _themesSO;

  void AwakeInit() override;
  engine::Routine StartInit() override { co_return; }
};

}  // namespace zorp::theme_colours
