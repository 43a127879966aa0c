#include "toolkit/interface/audio/audio_holder.h"

#include <algorithm>

#include "platform/engine/data/random.h"
#include "toolkit/interface/audio/orvan_sfx.h"

namespace orvan {

AudioHolder::AudioHolder(AudioType type, engine::audio::AudioSource* voiceSource, SoundId id)
    : audioType(type), instanceID(id), source(voiceSource) {}

bool AudioHolder::inUse() const {
  return (source && source->isPlaying()) || delayedPlay || fadingVolume || delayCancels > 0;
}

float AudioHolder::targetVolume() const { return (clip ? clip->volume : 1.0f) * OrvanSFX::GetVolume(audioType); }

void AudioHolder::Reset() {
  // A reused voice may still be fading from its last sound; that fade must not touch the new one.
  engine::tween::Cancel(tweenID);
  ++generation_;
  fadingVolume = false;
  fadingOut_ = false;
  delayedPlay = false;
  if (!source) return;
  source->SetPanStereo(0.0f);
  source->SetLoop(false);
  source->SetPitch(1.0f);
}

void AudioHolder::SetAudio(ClipInfoPtr entry, const AudioInfo& info) {
  clip = std::move(entry);
  audioInfo = info;
  if (source) source->SetLoop(info.loop);
}

void AudioHolder::Play() { WhenLoaded(&AudioHolder::PlayStep); }
void AudioHolder::PlayOneShot() { WhenLoaded(&AudioHolder::PlayOneShotStep); }

void AudioHolder::WhenLoaded(void (AudioHolder::*step)()) {
  if (!clip) return;
  if (!clip->loadsByKey || clip->AudioLoaded()) {
    (this->*step)();
    return;
  }
  std::weak_ptr<AudioHolder> weak = weak_from_this();
  const uint32_t generation = generation_;
  clip->LoadClipByKey([weak, generation, step] {
    auto holder = weak.lock();
    if (holder && holder->generation_ == generation) (holder.get()->*step)();
  });
}

engine::audio::ClipPtr AudioHolder::ChooseClip() const {
  if (clip->randomClips.empty()) return clip->clip;
  const int index = engine::Random::Shared().Range(0, static_cast<int>(clip->randomClips.size()));
  return clip->randomClips[static_cast<size_t>(index)];
}

void AudioHolder::TryRandomisePitch() {
  if (!clip->randomisePitch || !source) return;
  const engine::Vector2 range = clip->pitchRange;
  source->SetPitch(range.x != 0.0f ? engine::Random::Shared().Range(range.x, range.y)
                                   : engine::Random::Shared().Range(0.65f, 1.35f));
}

void AudioHolder::PlayStep() {
  if (!source) return;
  source->SetClip(ChooseClip());
  TryRandomisePitch();
  if (audioInfo.fadeInTime > 0.0f) {
    fadingVolume = true;
    source->SetVolume(0.0f);
    StartFade(0.0f, 1.0f, audioInfo.fadeInTime, engine::tween::Ease::InOutSine, false);
  } else {
    source->SetVolume(targetVolume());
  }
  source->Play();
}

void AudioHolder::PlayOneShotStep() {
  if (!source) return;
  const engine::audio::ClipPtr chosen = ChooseClip();
  source->SetVolume(targetVolume());
  source->SetClip(chosen);
  TryRandomisePitch();
  source->PlayOneShot(chosen);
}

void AudioHolder::Stop() {
  ++generation_;
  // Only a sounding voice fades out: fading a silent one would keep it taken for nothing, and
  // starting a voice's fade-out again would hold it (and raise its volume) for ever.
  if (audioInfo.fadeOutTime <= 0.0f || !source || !source->isPlaying()) {
    engine::tween::Cancel(tweenID);
    fadingVolume = false;
    fadingOut_ = false;
    if (source) source->Stop();
    return;
  }
  if (fadingOut_) return;
  fadingVolume = true;
  StartFade(1.0f, 0.0f, audioInfo.fadeOutTime, engine::tween::Ease::Linear, true);
}

void AudioHolder::CancelDelay() {
  if (delayedPlay && delayCancels < delayedPlays) ++delayCancels;
}

void AudioHolder::StartFade(float from, float to, float duration, engine::tween::Ease ease, bool stopAtEnd) {
  // One fade per voice: an older one (a fade-in, or the fade-out of a sound since replaced)
  // would otherwise keep writing the volume or stop the new sound when it completes.
  engine::tween::Cancel(tweenID);
  fadingOut_ = stopAtEnd;
  std::weak_ptr<AudioHolder> weak = weak_from_this();
  tweenID = engine::tween::Value<float>(source.Get(), from, to, duration,
                                        [weak](float value) {
                                          auto holder = weak.lock();
                                          if (holder && holder->source) holder->source->SetVolume(holder->targetVolume() * value);
                                        })
                .SetEase(ease)
                .OnComplete([weak, stopAtEnd] {
                  auto holder = weak.lock();
                  if (!holder) return;
                  holder->fadingVolume = false;
                  holder->fadingOut_ = false;
                  if (stopAtEnd && holder->source) holder->source->Stop();
                })
                .id();
}

}  // namespace orvan
