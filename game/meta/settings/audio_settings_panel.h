#pragma once
// AudioSettingsPanel: the music and effect volume sliders (0 to 10), the music track choice and,
// beside them, the saved music and effect switches (OV_SaveToggle, bound to AudioController).
//
// A slider's channel target follows its value / 10 at once; the stored value is the slider
// value rounded half to even. Opening the panel sets the sliders from the stored values before
// listening (so nothing is stored) and plays the stored track again. The track arrows wrap both
// ways; with no tracks they do nothing.
#include <string>
#include <vector>

#include "game/meta/settings/settings_panel_base.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "toolkit/interface/audio/audio_types.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class AudioSettingsPanel : public SettingsPanelBase {
 public:
  static constexpr const char* musicVolKey = "musicVolKey";
  static constexpr const char* sfxVolKey = "sfxVolKey";
  static constexpr const char* musicKey = "trackKey";

  engine::Ref<orvan::OrvanUIButton> leftButton;
  engine::Ref<orvan::OrvanUIButton> rightButton;
  std::vector<orvan::AudioInfo> musicTracks;
  std::vector<std::string> trackNames;
  engine::Ref<engine::ui::Text> trackNameText;
  int currentTrackIndex = 0;
  orvan::SoundId currentTrackInstanceId;
  engine::Ref<engine::ui::Slider> sfxVolumeSlider;
  engine::Ref<engine::ui::Slider> musicVolumeSlider;

  static int MusicVolume();
  static int SFXVolume();
  // The stored track, within `trackCount` tracks (0 with a warning when outside).
  static int MusicTrack(int trackCount);

  void MusicVolumeChanged(float value);
  void SFXVolumeChanged(float value);
  void SelectPreviousTrack();
  void SelectNextTrack();
  void PlayTrack(int index);

 protected:
  void Start() override;
};

}  // namespace zorp
