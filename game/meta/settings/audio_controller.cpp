/*
 * Brings the music and effect channels to their saved state once the game manager is ready, then
 * leaves later changes to its callers. The startup routine restores the switches first, then
 * starts the track and sets the volumes. The volume methods take no value: they read the stored
 * one through the audio panel's static getters, so a new volume must be stored before they are
 * called.
 */
#include "game/meta/settings/audio_controller.h"

#include "game/match/spine/game_manager.h"
#include "game/meta/settings/audio_settings_panel.h"
#include "game/meta/settings/settings_preferences.h"
#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/audio/saved_channel_switch.h"

namespace zorp {

engine::Routine AudioController::Run() {
  co_await engine::WaitUntil([] { return GameManager::Ready(); });
  // A switch saved off stays off from the start, not only once the settings are opened.
  orvan::SavedChannelSwitch(musicSwitchSaveID, orvan::AudioType::Music).Restore();
  orvan::SavedChannelSwitch(sfxSwitchSaveID, orvan::AudioType::SFX).Restore();
  // For an empty track list MusicTrack gives 0, which PlayTrack then rejects, so nothing plays.
  PlayTrack(AudioSettingsPanel::MusicTrack(static_cast<int>(musicTracks.size())));
  SetMusicVolume();
  SetSFXVolume();
}

void AudioController::PlayTrack(int index) {
  if (index < 0 || index >= static_cast<int>(musicTracks.size())) return;
  orvan::OrvanSFX::Play2DMusic(musicTracks[static_cast<size_t>(index)], currentTrackInstanceId);
}

void AudioController::SetMusicVolume() {
  // Without a sound instance the volume is not applied. The cast keeps the division in floating
  // point: a stored 7 becomes 0.7, where integer division would give 0.
  if (orvan::OrvanSFX* sfx = orvan::OrvanSFX::Instance().Get())
    sfx->targetMusicVolume = static_cast<float>(AudioSettingsPanel::MusicVolume()) / settings::kMaxVolume;
}

void AudioController::SetSFXVolume() {
  if (orvan::OrvanSFX* sfx = orvan::OrvanSFX::Instance().Get())
    sfx->targetSfxVolume = static_cast<float>(AudioSettingsPanel::SFXVolume()) / settings::kMaxVolume;
}

void AudioController::SFXToggleChanged(bool isOn) {
  if (orvan::OrvanSFX* sfx = orvan::OrvanSFX::Instance().Get()) sfx->SFXToggleChanged(isOn);
}

void AudioController::MusicToggleChanged(bool isOn) {
  if (orvan::OrvanSFX* sfx = orvan::OrvanSFX::Instance().Get()) sfx->MusicToggleChanged(isOn);
}

void AudioController::OnDestroy() {
  SFXToggleChanged(true);
  MusicToggleChanged(true);
}

}  // namespace zorp
