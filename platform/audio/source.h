#pragma once
// One audio source: a main clip with its settings, plus overlapping one-shots. Main thread only.
//
// The source keeps the settings the game set and forwards each change to the mixer; whether it is
// playing and where it is come back from the mixer, so they follow real playback (or the silent
// backend's clock). A source outlives nothing: destroying it stops its sounds.
#include <memory>
#include <span>

#include "platform/audio/mixer.h"

namespace engine::audio {

class Source {
 public:
  explicit Source(std::shared_ptr<Mixer> mixer);
  ~Source();
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  void SetClip(ClipPtr clip) { clip_ = std::move(clip); }
  const ClipPtr& clip() const { return clip_; }

  void SetVolume(float volume);
  void SetPitch(float pitch);
  void SetPanStereo(float pan);
  void SetLoop(bool loop);
  void SetSpatialBlend(float blend);
  void SetPosition(Vector3 position);
  void SetDistanceRange(float minDistance, float maxDistance);
  float volume() const { return params_.volume; }
  float pitch() const { return params_.pitch; }
  float panStereo() const { return params_.panStereo; }
  bool loop() const { return params_.loop; }
  float spatialBlend() const { return params_.spatialBlend; }
  Vector3 position() const { return params_.position; }

  // Plays the clip from its start (nothing without a clip); a playing clip restarts.
  void Play();
  // Plays a clip once over whatever the source plays, scaled by volumeScale (0..1).
  void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // True while the main clip or a one-shot sounds; false while paused.
  bool IsPlaying() const;
  bool isPaused() const { return paused_; }
  // Play position of the main clip in seconds.
  double time() const;

  // The source's own latest output samples (0 left, 1 right). The first call starts recording, so
  // it reads zeros until the mixer has rendered. False when every recorder is taken.
  bool GetOutputData(std::span<float> out, int channel);
  // Spectrum of the source's own output (see ComputeSpectrum); false for a bad size.
  bool GetSpectrumData(std::span<float> bins, int channel);

  // False when the mixer had no free slot: the source then plays nothing.
  bool valid() const { return slot_ >= 0; }

 private:
  void Push();

  std::shared_ptr<Mixer> mixer_;
  int slot_;
  ClipPtr clip_;
  ClipPtr playingClip_;
  SourceParams params_;
  uint32_t generation_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine::audio
