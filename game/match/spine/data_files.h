#pragma once
// Every data file and folder the game reads, by its path below the data folder: the one list of
// them, so a moved or renamed file changes one line. The platform's and toolkit's own files name
// themselves (their `kFile` and `kConfigFile` constants).
#include <string>
#include <string_view>

namespace zorp::data_files {

inline constexpr std::string_view kScenes = "scenes/scenes.json";
inline constexpr std::string_view kAchievements = "achievements/zorp_achievements.json";
inline constexpr std::string_view kShop = "customisation/shop.json";
inline constexpr std::string_view kThemes = "themes/themes.json";
inline constexpr std::string_view kCompendium = "compendium/compendium.json";
inline constexpr std::string_view kCommunity = "config/community.json";
inline constexpr std::string_view kLinks = "config/links.json";
inline constexpr std::string_view kCrateItems = "items/crate_items.json";
inline constexpr std::string_view kDeflectors = "items/deflectors.json";
inline constexpr std::string_view kDeflectorVariants = "items/deflector_variants.json";
inline constexpr std::string_view kMatchInput = "input/MatchInputControls.json";
inline constexpr std::string_view kReadyUpAnimation = "animation/ready_up.json";
inline constexpr std::string_view kTongueAnimation = "animation/tongue.json";
inline constexpr std::string_view kCharacterAnimation = "animation/character.json";
inline constexpr std::string_view kMenuCharacterAnimation = "animation/menu_character.json";
inline constexpr std::string_view kSprites = "sprites";
inline constexpr std::string_view kSoundBanks = "audio/banks";

// `file` of the list below `dataFolder`.
inline std::string In(const std::string& dataFolder, std::string_view file) {
  return dataFolder + "/" + std::string(file);
}

}  // namespace zorp::data_files
