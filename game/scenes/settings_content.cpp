/*
 * Supplies the background colours and music tracks with their display names; a name belongs to its
 * colour or track by position alone, so paired lists must change together.
 */
#include "game/scenes/settings_content.h"

#include "game/match/look/palette.h"

namespace zorp::settings_content {

std::shared_ptr<orvan::SharedColorArrayValuesSO> BackgroundColours() {
  // Built on the first call; later calls return the same object, so a change made through one
  // pointer shows in all.
  static const auto colours = std::make_shared<orvan::SharedColorArrayValuesSO>(std::vector<engine::Color>{
      engine::Color(0.12f, 0.10f, 0.22f, 1.0f), palette::Rgb(0x123a4a), palette::Rgb(0x1e3b2c),
      palette::Rgb(0x4a1f3d), palette::Rgb(0x26282e), palette::Rgb(0x0b0b10)});
  return colours;
}

std::vector<std::string> BackgroundColourNames() { return {"Night", "Deep sea", "Forest", "Plum", "Slate", "Black"}; }

std::vector<orvan::AudioInfo> MusicTracks() {
  auto track = [](const char* clip) { return orvan::AudioInfo{orvan::AudioType::Music, clip, true, 1.0f, 1.0f, 0.0f, false}; };
  return {track("music_menu"), track("music_game"), track("music_results")};
}

std::vector<std::string> TrackNames() { return {"Snack Attack", "Tongue Twister", "Victory Lap"}; }

}  // namespace zorp::settings_content
