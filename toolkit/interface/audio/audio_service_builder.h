#pragma once
// Builds the audio service object the way every scene that carries it does: OrvanSFX with one
// channel manager per channel on child objects, and the persistent clip groups by channel.
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "toolkit/interface/audio/clip_info.h"
#include "toolkit/interface/audio/orvan_sfx.h"

namespace orvan {

// The service wakes once it is complete (the object is authored inactive, then switched on).
OrvanSFX& CreateAudioService(const std::vector<ClipGroupPtr>& persistentGroups);

// The four shipped persistent groups, <dataFolder>/audio/clip_groups/persistent_<channel>.json;
// a group that cannot be read is logged and left out.
std::vector<ClipGroupPtr> LoadPersistentClipGroups(const std::string& dataFolder, const engine::audio::ClipLibrary& clips);

}  // namespace orvan
