#pragma once
// AudioSource: a component that plays clips at its object's place, on the world's audio system.
#include <memory>
#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/audio/source.h"
#include "platform/engine/component.h"

namespace engine::audio {

class AudioSource : public Component {
 public:
  AudioSource();

  void SetClip(ClipPtr clip) { source_->SetClip(std::move(clip)); }
  const ClipPtr& clip() const { return source_->clip(); }
  void SetVolume(float volume) { source_->SetVolume(volume); }
  float volume() const { return source_->volume(); }
  void SetPitch(float pitch) { source_->SetPitch(pitch); }
  float pitch() const { return source_->pitch(); }
  void SetPanStereo(float pan) { source_->SetPanStereo(pan); }
  float panStereo() const { return source_->panStereo(); }
  void SetLoop(bool loop) { source_->SetLoop(loop); }
  bool loop() const { return source_->loop(); }
  // 0: heard everywhere alike; 1: placed at the object, attenuated and panned from the listener.
  void SetSpatialBlend(float blend);
  float spatialBlend() const { return source_->spatialBlend(); }
  void SetDistanceRange(float minDistance, float maxDistance) { source_->SetDistanceRange(minDistance, maxDistance); }

  void Play();
  void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
  void Stop() { source_->Stop(); }
  void Pause() { source_->Pause(); }
  void UnPause() { source_->UnPause(); }
  bool isPlaying() const { return source_->IsPlaying(); }
  double time() const { return source_->time(); }

  bool GetOutputData(std::span<float> out, int channel) { return source_->GetOutputData(out, channel); }
  bool GetSpectrumData(std::span<float> bins, int channel) { return source_->GetSpectrumData(bins, channel); }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void FollowTransform();

  std::unique_ptr<Source> source_;
};

// AudioListener: the ears of the world, at its object's place; and the master volume.
class AudioListener : public Component {
 public:
  // Master volume of the current world's output, 0..1.
  static void SetVolume(float volume);
  static float volume();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace engine::audio
