#pragma once
// AudioHolder: one voice of a channel. It pairs an audio source with the request it plays, its
// fade and delayed-start state, and the sound id callers address it by.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "toolkit/interface/audio/audio_types.h"
#include "toolkit/interface/audio/clip_info.h"

namespace orvan {

class AudioHolder : public std::enable_shared_from_this<AudioHolder> {
 public:
  AudioHolder(AudioType type, engine::audio::AudioSource* source, SoundId id);

  AudioType audioType;
  ClipInfoPtr clip;
  SoundId instanceID;
  engine::Ref<engine::audio::AudioSource> source;
  bool is2D = false;
  AudioInfo audioInfo;
  bool fadingVolume = false;
  bool delayedPlay = false;  // a delayed start is waiting
  int tweenID = -1;          // id of the last fade tween
  int delayedPlays = 0;      // delayed starts waiting
  int delayCancels = 0;      // waiting starts to skip when they wake

  // Playing, waiting, fading, or with a start still to skip.
  bool inUse() const;
  // The entry's volume times its channel's current volume.
  float targetVolume() const;

  // Prepares the voice for a new play: no fade, no waiting start, centred, not looping, pitch 1.
  void Reset();
  // Stores the entry and the request; the source loops as the request says.
  void SetAudio(ClipInfoPtr entry, const AudioInfo& info);
  // Normal play (with the fade-in) and one-shot play; both load the clip first when needed.
  void Play();
  void PlayOneShot();
  // Stops at once, or, while the source sounds, fades out over the request's fadeOutTime first.
  void Stop();
  // Marks one waiting delayed start to be skipped.
  void CancelDelay();

  // Voices count their plays: a clip load that ends after the voice was reset or stopped must
  // not start a sound the voice no longer stands for.
  uint32_t generation() const { return generation_; }

 private:
  void WhenLoaded(void (AudioHolder::*step)());
  void PlayStep();
  void PlayOneShotStep();
  engine::audio::ClipPtr ChooseClip() const;
  void TryRandomisePitch();
  // Tweens the source's volume from targetVolume x from to targetVolume x to, replacing the
  // voice's running fade; the tween is dropped with the source.
  void StartFade(float from, float to, float duration, engine::tween::Ease ease, bool stopAtEnd);

  uint32_t generation_ = 0;
  bool fadingOut_ = false;
};

using AudioHolderPtr = std::shared_ptr<AudioHolder>;

}  // namespace orvan
