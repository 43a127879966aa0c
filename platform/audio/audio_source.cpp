/*
 * Ties sound sources to game objects: each component creates its source on the current world's
 * output and pushes its object's position into it. The position is refreshed before a play starts,
 * when the blend changes and on LateUpdate; the listener sends its own on enable and on
 * LateUpdate.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace engine::audio {

AudioSource::AudioSource() : source_(AudioSystem::Current().output().CreateSource()) {}

void AudioSource::SetSpatialBlend(float blend) {
  source_->SetSpatialBlend(blend);
  FollowTransform();
}

void AudioSource::Play() {
  FollowTransform();
  source_->Play();
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
  FollowTransform();
  source_->PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::FollowTransform() {
  // With blend 0 the stored position may go stale, which is why SetSpatialBlend stores the new
  // blend before it calls this.
  if (source_->spatialBlend() <= 0.0f) return;
  const Vector3 position = transform().position();
  if (!(position == source_->position())) source_->SetPosition(position);
}

void AudioSource::LateUpdate() { FollowTransform(); }

// A source is silent while its object is inactive or the component is disabled.
void AudioSource::OnDisable() { source_->Stop(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Current().output().SetMasterVolume(volume); }
float AudioListener::volume() { return AudioSystem::Current().output().masterVolume(); }

void AudioListener::OnEnable() { AudioSystem::Current().output().SetListenerPosition(transform().position()); }
void AudioListener::LateUpdate() { AudioSystem::Current().output().SetListenerPosition(transform().position()); }

}  // namespace engine::audio
