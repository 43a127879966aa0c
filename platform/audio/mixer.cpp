/*
 * Turns commands for source slots into mixed stereo blocks. Calls that change a slot update the
 * main thread's books where needed and queue a command; Render swaps the queue out, applies the
 * commands in order and mixes block by block. An active playback is added to the output directly,
 * or by way of its slot's tap block, and the sum is scaled by the master volume, clamped and
 * recorded. Results come back through feedback_, where a caller compares the generation that Play
 * returned with the started and ended ones in Status.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
  block_.assign(kBlockFrames * 2, 0.0f);
  for (auto& tapBlock : tapBlocks_) tapBlock.assign(kBlockFrames * 2, 0.0f);
  for (int i = 0; i < kMaxTaps; ++i) taps_.push_back(std::make_unique<SampleHistory>(kHistoryFrames));
  pending_.reserve(256);
  working_.reserve(256);
}

Mixer::Command Mixer::MakeCommand(Kind kind, int slot) {
  Command command;
  command.kind = kind;
  command.slot = slot;
  return command;
}

// --- Main thread ---

int Mixer::AcquireSlot() {
  for (int slot = 0; slot < kMaxSources; ++slot) {
    if (!books_[slot].used) {
      books_[slot].used = true;
      return slot;
    }
  }
  return -1;
}

void Mixer::ReleaseSlot(int slot) {
  Book& book = books_[slot];
  // The tap may be handed out again at once: commands apply in the order sent, so this slot's
  // Release is applied before a later Tap command for the same recorder.
  if (book.tap >= 0) tapsTaken_[book.tap] = false;
  // Generations and one-shot counts carry on, so a reused slot never matches its old feedback.
  book.used = false;
  book.tap = -1;
  Send(MakeCommand(Kind::Release, slot));
}

void Mixer::SetParams(int slot, const SourceParams& params) {
  Command command = MakeCommand(Kind::Params, slot);
  command.params = Sanitised(params);
  Send(std::move(command));
}

uint32_t Mixer::Play(int slot, ClipPtr clip) {
  // The first play is generation 1, which leaves 0 in the feedback to mean that nothing has
  // started or ended yet.
  const uint32_t generation = ++books_[slot].generation;
  Command command = MakeCommand(Kind::Play, slot);
  command.generation = generation;
  command.clip = std::move(clip);
  Send(std::move(command));
  return generation;
}

void Mixer::PlayOneShot(int slot, ClipPtr clip, float volumeScale) {
  // Counted at the call, so this total minus the finished count gives the one-shots still queued
  // or sounding. That only works if dropped ones are counted as finished too.
  ++books_[slot].oneShotsStarted;
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  Command command = MakeCommand(Kind::OneShot, slot);
  command.clip = std::move(clip);
  command.volumeScale = scale;
  Send(std::move(command));
}

void Mixer::Stop(int slot) { Send(MakeCommand(Kind::Stop, slot)); }
void Mixer::Pause(int slot) { Send(MakeCommand(Kind::Pause, slot)); }
void Mixer::Resume(int slot) { Send(MakeCommand(Kind::Resume, slot)); }

bool Mixer::EnableTap(int slot) {
  Book& book = books_[slot];
  if (book.tap >= 0) return true;
  for (int tap = 0; tap < kMaxTaps; ++tap) {
    if (!tapsTaken_[tap]) {
      tapsTaken_[tap] = true;
      book.tap = tap;
      Command command = MakeCommand(Kind::Tap, slot);
      command.tap = tap;
      Send(std::move(command));
      return true;
    }
  }
  return false;
}

const SampleHistory* Mixer::Tap(int slot) const {
  const int tap = books_[slot].tap;
  return tap >= 0 ? taps_[tap].get() : nullptr;
}

uint32_t Mixer::OneShotsStarted(int slot) const { return books_[slot].oneShotsStarted; }

void Mixer::SetListenerPosition(Vector3 position) {
  SourceParams checked;
  checked.position = position;
  Command command = MakeCommand(Kind::Listener, 0);
  command.position = Sanitised(checked).position;
  Send(std::move(command));
}

void Mixer::SetMasterVolume(float volume) {
  master_.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
}

void Mixer::Send(Command command) {
  std::lock_guard lock(queueMutex_);
  pending_.push_back(std::move(command));
}

// --- Any thread ---

SlotStatus Mixer::Status(int slot) const {
  const Feedback& f = feedback_[slot];
  return SlotStatus{f.startedGeneration.load(), f.endedGeneration.load(), f.frames.load(), f.oneShotsFinished.load()};
}

// --- Audio thread ---

void Mixer::Render(float* stereoOut, size_t frames) {
  {
    std::lock_guard lock(queueMutex_);
    // working_ is empty here, so the swap leaves senders an empty queue with its capacity kept,
    // and the lock is not held while commands are applied or mixed.
    working_.swap(pending_);
  }
  for (Command& command : working_) Apply(command);
  working_.clear();
  for (size_t done = 0; done < frames;) {
    // A request of 1200 frames is mixed as blocks of 512, 512 and 176, because a tap block holds
    // no more than kBlockFrames.
    const size_t count = std::min(kBlockFrames, frames - done);
    RenderBlock(stereoOut + done * 2, count);
    done += count;
  }
}

void Mixer::Apply(Command& command) {
  SlotState& slot = slots_[command.slot];
  Feedback& feedback = feedback_[command.slot];
  switch (command.kind) {
    case Kind::Params:
      slot.params = command.params;
      break;
    case Kind::Play: {
      slot.paused = false;
      Playback* playback = nullptr;
      for (Playback& p : playbacks_) {
        if (p.active && !p.oneShot && p.slot == command.slot) playback = &p;
      }
      // A running main play hands its voice to the new one, so a replay works even with every
      // voice taken. The replaced generation is not reported as ended.
      if (playback == nullptr) playback = FreePlayback();
      feedback.startedGeneration.store(command.generation);
      feedback.frames.store(0.0);
      // A play without a voice or samples is reported as started and ended at once, so a caller
      // waiting on this generation is not left hanging; a previous main play is cleared as well.
      if (playback == nullptr || !command.clip || command.clip->frameCount() == 0) {
        if (playback != nullptr) *playback = Playback{};
        feedback.endedGeneration.store(command.generation);
        break;
      }
      *playback = Playback{true, false, command.slot, command.generation, std::move(command.clip), 0.0, 1.0f, {}};
      // Starting the ramp at the current gain keeps the clip's first samples from fading in from
      // silence.
      playback->lastGain = ComputeGain(slot.params, listener_);
      break;
    }
    case Kind::OneShot: {
      Playback* playback = command.clip && command.clip->frameCount() > 0 ? FreePlayback() : nullptr;
      if (playback == nullptr) {
        feedback.oneShotsFinished.fetch_add(1);
        break;
      }
      *playback = Playback{true, true, command.slot, 0, std::move(command.clip), 0.0, command.volumeScale, {}};
      playback->lastGain = ComputeGain(slot.params, listener_);
      break;
    }
    case Kind::Stop:
      StopSlot(command.slot);
      break;
    case Kind::Pause:
      slot.paused = true;
      break;
    case Kind::Resume:
      slot.paused = false;
      break;
    case Kind::Release:
      StopSlot(command.slot);
      // This also sets the tap back to -1; otherwise this slot and the tap's next owner would
      // share one recorder, and RenderBlock would add its block to the output twice.
      slot = SlotState{};
      break;
    case Kind::Tap:
      slot.tap = command.tap;
      taps_[command.tap]->Clear();
      break;
    case Kind::Listener:
      listener_ = command.position;
      break;
  }
}

void Mixer::StopSlot(int slot) {
  for (Playback& playback : playbacks_) {
    if (playback.active && playback.slot == slot) EndPlayback(playback);
  }
  feedback_[slot].frames.store(0.0);
  slots_[slot].paused = false;
}

Mixer::Playback* Mixer::FreePlayback() {
  for (Playback& playback : playbacks_) {
    if (!playback.active) return &playback;
  }
  return nullptr;
}

void Mixer::EndPlayback(Playback& playback) {
  Feedback& feedback = feedback_[playback.slot];
  if (playback.oneShot) {
    feedback.oneShotsFinished.fetch_add(1);
  } else {
    feedback.endedGeneration.store(playback.generation);
    feedback.frames.store(0.0);
  }
  playback = Playback{};
}

void Mixer::RenderBlock(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  for (int tap = 0; tap < kMaxTaps; ++tap) std::fill(tapBlocks_[tap].begin(), tapBlocks_[tap].begin() + frames * 2, 0.0f);

  for (Playback& playback : playbacks_) {
    if (!playback.active || slots_[playback.slot].paused) continue;
    const int tap = slots_[playback.slot].tap;
    float* dst = tap >= 0 ? tapBlocks_[tap].data() : out;
    if (!MixPlayback(playback, dst, frames)) EndPlayback(playback);
  }

  for (int slot = 0; slot < kMaxSources; ++slot) {
    const int tap = slots_[slot].tap;
    if (tap < 0) continue;
    const std::span<const float> tapped(tapBlocks_[tap].data(), frames * 2);
    // Written even when the slot is silent or paused, so the recording keeps pace with the output.
    // It holds the source before master volume and clamping, while output_ is recorded after both.
    taps_[tap]->Write(tapped);
    for (size_t i = 0; i < frames * 2; ++i) out[i] += tapped[i];
  }

  const float master = master_.load();
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  output_.Write(std::span<const float>(out, frames * 2));
}

bool Mixer::MixPlayback(Playback& playback, float* dst, size_t frames) {
  const SlotState& slot = slots_[playback.slot];
  const AudioClip& clip = *playback.clip;
  const bool loop = !playback.oneShot && slot.params.loop;
  const size_t count = clip.frameCount();
  const double length = static_cast<double>(count);
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 into a 48000 Hz output gives 0.91875,
  // and pitch 2 gives 1.8375.
  const double step = static_cast<double>(slot.params.pitch) * clip.sampleRate / sampleRate_;

  // Gains ramp across the block from the last block's values, so volume steps do not click.
  StereoGain target = ComputeGain(slot.params, listener_);
  target.left *= playback.volumeScale;
  target.right *= playback.volumeScale;
  const StereoGain start = playback.lastGain;
  const float ramp = 1.0f / static_cast<float>(frames);
  playback.lastGain = target;

  const float* samples = clip.samples.data();
  double position = playback.position;
  bool alive = true;
  for (size_t i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!loop) {
        alive = false;
        break;
      }
      // The remainder is kept instead of restarting at 0, so loops stay in time: in a clip of 1000
      // frames, position 1000.5 becomes 0.5.
      position = std::fmod(position, length);
    }
    const size_t index = static_cast<size_t>(position);
    // The last frame blends towards frame 0 in a loop and towards itself otherwise, so the read
    // does not pass the end of the samples.
    const size_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
    const float frac = static_cast<float>(position - static_cast<double>(index));
    // In a block of 512 frames t runs from 1/512 to 1, so the last frame reaches the target gain
    // and the next block carries on from there.
    const float t = static_cast<float>(i + 1) * ramp;
    const float gainLeft = start.left + (target.left - start.left) * t;
    const float gainRight = start.right + (target.right - start.right) * t;
    if (clip.channels == 2) {
      const float left = samples[index * 2] + (samples[next * 2] - samples[index * 2]) * frac;
      const float right = samples[index * 2 + 1] + (samples[next * 2 + 1] - samples[index * 2 + 1]) * frac;
      dst[i * 2] += left * gainLeft;
      dst[i * 2 + 1] += right * gainRight;
    } else {
      const float sample = samples[index] + (samples[next] - samples[index]) * frac;
      dst[i * 2] += sample * gainLeft;
      dst[i * 2 + 1] += sample * gainRight;
    }
    position += step;
  }
  playback.position = position;
  // An ended main play is left out, since EndPlayback sets its reported position back to 0.
  if (!playback.oneShot && alive) feedback_[playback.slot].frames.store(position);
  return alive;
}

}  // namespace engine::audio
