/*
 * Turns a component's request into a call on the audio service. PlayAudio and PlayAudioClip both
 * lead to PlayThroughService, which applies the once-only rule and the channel switch and then
 * calls the subclass's PlayOnChannel. The service writes the voice id into instanceID, and
 * GetAudioHolder and StopAudio use that id to reach the voice again.
 */
#include "toolkit/interface/audio/orvan_audio_behaviour.h"

#include "toolkit/interface/audio/orvan_sfx.h"

namespace orvan {

AudioHolder* OrvanAudioBehaviour::GetAudioHolder() const { return OrvanSFX::GetAudioHolder(instanceID, audioType()); }
void OrvanAudioBehaviour::StopAudio() const { OrvanSFX::StopAudioHolder(instanceID, audioType()); }

void OrvanAudioBehaviour::Start() {
  if (playOnStart) StartRoutine(PlayAfterFirstFrame());
}

engine::Routine OrvanAudioBehaviour::PlayAfterFirstFrame() {
  // Lets the whole first frame pass before playing.
  co_await engine::WaitForEndOfFrame();
  co_await engine::NextFrame();
  PlayAudio();
}

void OrvanAudioBehaviour::PlayThroughService() {
  // playCount rises only past the switch below, so a request refused while the channel is off does
  // not use up a once-only play.
  if (playOnlyOnce && playCount > 0) return;
  // Dialogue follows the SFX switch.
  const AudioType channel = audioInfo.audioType;
  const AudioType gate = channel == AudioType::Dialogue ? AudioType::SFX : channel;
  if (!OrvanSFX::GetAudioEnabled(gate)) return;
  PlayOnChannel(channel);
  ++playCount;
  onPlaySound.Invoke();
}

void OrvanAudioBehaviour::PlayAudio() {
  if (enabled() && !audioInfo.clipID.empty()) PlayThroughService();
}

void OrvanAudioBehaviour::PlayAudioClip(const std::string& clipId) {
  if (!enabled() || clipId.empty()) return;
  // The id stays in audioInfo, so a later PlayAudio repeats this clip.
  audioInfo.clipID = clipId;
  PlayThroughService();
}

void Play2DSFX::PlayOnChannel(AudioType channel) {
  switch (channel) {
    case AudioType::Ambience: OrvanSFX::Play2DAmbience(audioInfo, instanceID); break;
    case AudioType::Music: OrvanSFX::Play2DMusic(audioInfo, instanceID); break;
    case AudioType::SFX:
    case AudioType::Dialogue: OrvanSFX::Play2DSFX(audioInfo, playOneShot, instanceID); break;
  }
}

void Play3DSFX::PlayOnChannel(AudioType channel) {
  engine::audio::AudioSource* source = audioSource.Get();
  switch (channel) {
    case AudioType::Ambience: OrvanSFX::Play3DAmbience(source, audioInfo, instanceID); break;
    case AudioType::Music: OrvanSFX::Play3DMusic(source, audioInfo, instanceID); break;
    case AudioType::SFX:
    case AudioType::Dialogue: OrvanSFX::Play3DSFX(source, audioInfo, playOneShot, instanceID); break;
  }
}

}  // namespace orvan
