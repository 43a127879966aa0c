/*
 * Connects a game-side source to one mixer slot. Settings are kept here, cleaned and pushed to the
 * slot on each change, while playback state is worked out from the slot's status. Each Play stores
 * the generation number the mixer returns, and comparing it with the reported numbers tells this
 * start from earlier ones. Without a slot, settings are still stored but playback calls do
 * nothing.
 */
#include "platform/audio/source.h"

#include <vector>

#include "platform/audio/spectrum.h"
#include "platform/engine/base/log.h"

namespace engine::audio {

// The slot is taken through mixer_, not the moved-from parameter; this depends on mixer_ being
// declared before slot_.
Source::Source(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)), slot_(mixer_->AcquireSlot()) {
  if (slot_ < 0) Log::Warning("Audio: every source slot is taken; a source will stay silent");
  Push();
}

Source::~Source() {
  if (valid()) mixer_->ReleaseSlot(slot_);
}

void Source::SetVolume(float volume) { params_.volume = volume; Push(); }
void Source::SetPitch(float pitch) { params_.pitch = pitch; Push(); }
void Source::SetPanStereo(float pan) { params_.panStereo = pan; Push(); }
void Source::SetLoop(bool loop) { params_.loop = loop; Push(); }
void Source::SetSpatialBlend(float blend) { params_.spatialBlend = blend; Push(); }
void Source::SetPosition(Vector3 position) { params_.position = position; Push(); }

void Source::SetDistanceRange(float minDistance, float maxDistance) {
  params_.minDistance = minDistance;
  params_.maxDistance = maxDistance;
  Push();
}

// The cleaned values are stored back, so the getters report what the mixer was given: after
// SetVolume(2) volume() returns 1.
void Source::Push() {
  params_ = Sanitised(params_);
  if (valid()) mixer_->SetParams(slot_, params_);
}

void Source::Play() {
  if (!valid() || !clip_) return;
  // Kept apart from clip_ so that SetClip during playback does not change the sample rate time()
  // divides by.
  playingClip_ = clip_;
  generation_ = mixer_->Play(slot_, clip_);
  playing_ = true;
  paused_ = false;
}

void Source::PlayOneShot(ClipPtr clip, float volumeScale) {
  if (!valid() || !clip) return;
  mixer_->PlayOneShot(slot_, std::move(clip), volumeScale);
}

void Source::Stop() {
  if (!valid()) return;
  mixer_->Stop(slot_);
  playing_ = false;
  paused_ = false;
}

void Source::Pause() {
  if (!valid() || paused_) return;
  mixer_->Pause(slot_);
  paused_ = true;
}

void Source::UnPause() {
  if (!valid() || !paused_) return;
  mixer_->Resume(slot_);
  paused_ = false;
}

bool Source::IsPlaying() const {
  if (!valid() || paused_) return false;
  const SlotStatus status = mixer_->Status(slot_);
  // Counts as playing from Play until the mixer reports this generation as ended, so it is already
  // true before the mixer has begun the clip.
  const bool main = playing_ && status.endedGeneration != generation_;
  return main || status.oneShotsFinished != mixer_->OneShotsStarted(slot_);
}

double Source::time() const {
  if (!valid() || !playingClip_ || !playing_) return 0.0;
  const SlotStatus status = mixer_->Status(slot_);
  // The frame count belongs to this start only between its reported beginning and end; outside
  // that span the time is 0.
  if (status.startedGeneration != generation_ || status.endedGeneration == generation_) return 0.0;
  return status.frames / playingClip_->sampleRate;
}

bool Source::GetOutputData(std::span<float> out, int channel) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (!valid() || !mixer_->EnableTap(slot_)) return false;
  mixer_->Tap(slot_)->ReadLatest(out, channel);
  return true;
}

bool Source::GetSpectrumData(std::span<float> bins, int channel) {
  // The transform needs two samples per bin, so 1024 bins read 2048. Sizes are checked first so
  // that a bad request does not take up a recorder.
  if (!IsValidSpectrumSize(bins.size()) || bins.size() * 2 > Mixer::kHistoryFrames) return false;
  std::vector<float> samples(bins.size() * 2);
  if (!GetOutputData(samples, channel)) return false;
  return ComputeSpectrum(samples, bins);
}

}  // namespace engine::audio
