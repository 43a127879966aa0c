#pragma once
// The settings' authored content shared by the settings screen and the persistent scene: the
// background colour table (entry 0 is the game's own night violet) and the music tracks with
// their names, in one order for the audio panel and the audio controller.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/foundation/values/shared_values.h"
#include "toolkit/interface/audio/audio_types.h"

namespace zorp::settings_content {

std::shared_ptr<orvan::SharedColorArrayValuesSO> BackgroundColours();
std::vector<std::string> BackgroundColourNames();
std::vector<orvan::AudioInfo> MusicTracks();
std::vector<std::string> TrackNames();

}  // namespace zorp::settings_content
