/*
 * Each press flips audioOn first, then derives both the listener volume and the label from it.
 */
#include "game/meta/widgets/audio_toggle_behaviour.h"

#include "platform/audio/audio_source.h"

namespace zorp {

void AudioToggleBehaviour::Awake() {
  engine::audio::AudioListener::SetVolume(audioMax);
  ShowText();
}

void AudioToggleBehaviour::ToggleAudio() {
  audioOn = !audioOn;
  // With audioMax at 0.75, one press from on gives 0 and the next gives 0.75 again.
  engine::audio::AudioListener::SetVolume(audioOn ? audioMax : 0.0f);
  ShowText();
}

void AudioToggleBehaviour::ShowText() {
  if (audioButtonText) audioButtonText->SetText(audioOn ? audioOnText : audioOffText);
}

}  // namespace zorp
