#pragma once
// AudioController (persistent scene): once the root is ready it restores the saved music and
// effect switches, plays the stored track and applies the stored volumes. The settings' audio
// panel changes them later. Its destroy hook switches both channels on; it lives as long as the
// game, so that never undoes a saved switch mid-run.
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/interface/audio/audio_types.h"

namespace zorp {

class AudioController : public engine::Component {
 public:
  // The same tracks in the same order as the audio panel's.
  std::vector<orvan::AudioInfo> musicTracks;
  orvan::SoundId currentTrackInstanceId;
  // The saved switches' record ids, shared with the audio panel's toggles.
  static constexpr const char* kMusicSwitchSaveID = "musicToggle";
  static constexpr const char* kSfxSwitchSaveID = "sfxToggle";
  std::string musicSwitchSaveID = kMusicSwitchSaveID;
  std::string sfxSwitchSaveID = kSfxSwitchSaveID;

  void PlayTrack(int index);
  static void SetMusicVolume();
  static void SetSFXVolume();
  // For the saved switches.
  static void SFXToggleChanged(bool isOn);
  static void MusicToggleChanged(bool isOn);

 protected:
  void Start() override { StartRoutine(Run()); }
  void OnDestroy() override;

 private:
  engine::Routine Run();
};

}  // namespace zorp
