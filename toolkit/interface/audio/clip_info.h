#pragma once
// ClipInfo: one authored clip entry of a channel's clip table; ClipGroup: a channel's entries.
//
// Entries are shared by every table that lists them. A direct entry carries its clip; an entry
// that loads by key asks the world's clip loader on first use and keeps the clip for the run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/math/vector.h"
#include "toolkit/interface/audio/audio_types.h"

namespace orvan {

class ClipInfo {
 public:
  using LoadCallback = std::function<void()>;

  ClipInfo() = default;
  ~ClipInfo();
  ClipInfo(const ClipInfo&) = delete;
  ClipInfo& operator=(const ClipInfo&) = delete;

  std::string clipID;
  bool loadsByKey = false;
  engine::audio::ClipPtr clip;
  std::vector<engine::audio::ClipPtr> randomClips;  // when not empty, each play picks one of these
  std::string clipReference;                        // the loader key
  float volume = 1.0f;
  bool randomisePitch = false;
  engine::Vector2 pitchRange{0.0f, 0.0f};           // x lowest, y highest; x == 0: 0.65 to 1.35

  bool AudioLoaded() const { return audioLoaded_; }
  // Loads clipReference; on success replaces clip and calls back on the main thread. A failed
  // load does nothing more, so the next play tries again.
  void LoadClipByKey(LoadCallback callback);
  // Lets go of every load this entry started and forgets that it was loaded.
  void ReleaseLoads();

 private:
  bool audioLoaded_ = false;
  // Every play of an entry that is not loaded starts its own load, and each must be able to finish.
  std::vector<engine::audio::ClipHandle> handles_;
  std::weak_ptr<engine::audio::ClipLibrary> library_;  // where handles_ were taken
};

using ClipInfoPtr = std::shared_ptr<ClipInfo>;

// A data asset: one channel's clip entries.
struct ClipGroup {
  std::string name;
  AudioType audioType = AudioType::SFX;
  std::vector<ClipInfoPtr> clips;

  // Reads a group from JSON:
  //   { "audioType": "SFX", "clips": [ { "clipID": "click", "clip": "ui_click", "volume": 0.8 },
  //     { "clipID": "lick", "randomClips": ["lick_0", "lick_1"], "randomisePitch": true, "pitchRange": [0.9, 1.1] },
  //     { "clipID": "menu", "loadsByKey": true, "clipReference": "music_menu" } ] }
  // Direct clips are resolved through the loader at once. Untrusted: an unreadable group is null,
  // a bad entry is skipped; both are logged as errors.
  static std::shared_ptr<ClipGroup> FromJson(const std::string& text, const std::string& name,
                                             const engine::audio::ClipLibrary& library);
  static std::shared_ptr<ClipGroup> Load(const std::string& path, const engine::audio::ClipLibrary& library);
};

using ClipGroupPtr = std::shared_ptr<ClipGroup>;

// Name of a channel as written in data ("SFX", "Ambience", "Music", "Dialogue").
const char* AudioTypeName(AudioType type);

}  // namespace orvan
