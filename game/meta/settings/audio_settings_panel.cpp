/*
 * Turns slider moves and track arrows into sound changes and stored preferences. Volumes are
 * written straight to the sound instance and then stored, while each track change goes through
 * PlayTrack, which stops the old sound, starts the new one, updates the label and stores the
 * index. The static getters read the same preferences back, so other code can use them without a
 * panel.
 */
#include "game/meta/settings/audio_settings_panel.h"

#include "game/meta/settings/settings_preferences.h"
#include "platform/engine/base/log.h"
#include "platform/ui/button.h"
#include "toolkit/interface/audio/orvan_sfx.h"

namespace zorp {

int AudioSettingsPanel::MusicVolume() { return settings::StoredVolume(musicVolKey); }
int AudioSettingsPanel::SFXVolume() { return settings::StoredVolume(sfxVolKey); }
int AudioSettingsPanel::MusicTrack(int trackCount) { return settings::StoredIndex(musicKey, trackCount); }

void AudioSettingsPanel::Start() {
  if (leftButton && leftButton->Btn()) leftButton->Btn()->onClick.Subscribe(this, [this] { SelectPreviousTrack(); });
  if (rightButton && rightButton->Btn()) rightButton->Btn()->onClick.Subscribe(this, [this] { SelectNextTrack(); });
  if (sfxVolumeSlider) {
    sfxVolumeSlider->SetValueWithoutNotify(static_cast<float>(SFXVolume()));
    sfxVolumeSlider->onValueChanged.Subscribe(this, [this](float v) { SFXVolumeChanged(v); });
  }
  if (musicVolumeSlider) {
    musicVolumeSlider->SetValueWithoutNotify(static_cast<float>(MusicVolume()));
    musicVolumeSlider->onValueChanged.Subscribe(this, [this](float v) { MusicVolumeChanged(v); });
  }
  // The sliders are bound above this check, so the volumes still work when there are no tracks.
  if (musicTracks.empty()) {
    engine::Log::Warning("No music tracks assigned to MusicSelector!");
    return;
  }
  currentTrackIndex = MusicTrack(static_cast<int>(musicTracks.size()));
  PlayTrack(currentTrackIndex);
}

void AudioSettingsPanel::MusicVolumeChanged(float value) {
  if (orvan::OrvanSFX* sfx = orvan::OrvanSFX::Instance().Get()) sfx->targetMusicVolume = value / settings::kMaxVolume;
  // The sound target keeps the fraction but the stored value does not: 6.5 plays at 0.65 and is
  // stored as 6, while 7.5 is stored as 8. The volume is stored even when there is no sound
  // instance.
  settings::Store(musicVolKey, settings::RoundHalfToEven(value));
}

void AudioSettingsPanel::SFXVolumeChanged(float value) {
  if (orvan::OrvanSFX* sfx = orvan::OrvanSFX::Instance().Get()) sfx->targetSfxVolume = value / settings::kMaxVolume;
  settings::Store(sfxVolKey, settings::RoundHalfToEven(value));
}

void AudioSettingsPanel::SelectPreviousTrack() {
  const int count = static_cast<int>(musicTracks.size());
  if (count == 0) return;
  // With three tracks, going back from 0 gives 2.
  currentTrackIndex = currentTrackIndex - 1 < 0 ? count - 1 : currentTrackIndex - 1;
  PlayTrack(currentTrackIndex);
}

void AudioSettingsPanel::SelectNextTrack() {
  const int count = static_cast<int>(musicTracks.size());
  if (count == 0) return;
  // With three tracks, going on from 2 gives 0.
  currentTrackIndex = currentTrackIndex + 1 >= count ? 0 : currentTrackIndex + 1;
  PlayTrack(currentTrackIndex);
}

void AudioSettingsPanel::PlayTrack(int index) {
  // A rejected index leaves the playing track, the label and the stored choice as they were.
  if (index < 0 || index >= static_cast<int>(musicTracks.size())) return;
  const orvan::AudioInfo& track = musicTracks[static_cast<size_t>(index)];
  // Stopping comes before Play2DMusic because that call is handed the same id variable for the new
  // track. A zero id names no sound to stop.
  if (!currentTrackInstanceId.IsZero()) orvan::OrvanSFX::StopAudioHolder(currentTrackInstanceId, orvan::AudioType::Music);
  engine::Log::Info("Switching to music track: " + track.clipID);
  orvan::OrvanSFX::Play2DMusic(track, currentTrackInstanceId);
  // The name list may be shorter than the track list; such a track still plays and is stored, but
  // the label keeps its previous text.
  if (trackNameText && index < static_cast<int>(trackNames.size())) trackNameText->SetText(trackNames[static_cast<size_t>(index)]);
  // Start comes through here as well, so a stored index outside the list is replaced by 0 when the
  // panel opens.
  settings::Store(musicKey, index);
}

}  // namespace zorp
