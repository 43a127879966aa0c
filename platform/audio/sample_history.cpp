/*
 * Keeps the newest stereo frames in a ring: once it is full, each write replaces the oldest frame,
 * and a read copies one side of the newest ones. Writing, reading and clearing take the same
 * mutex, so a reader never sees half a block.
 */
#include "platform/audio/sample_history.h"

#include <algorithm>

namespace engine::audio {

SampleHistory::SampleHistory(size_t capacityFrames) : capacity_(capacityFrames), frames_(capacityFrames * 2, 0.0f) {}

void SampleHistory::Write(std::span<const float> stereoFrames) {
  std::lock_guard lock(mutex_);
  const size_t count = stereoFrames.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    frames_[writeIndex_ * 2] = stereoFrames[i * 2];
    frames_[writeIndex_ * 2 + 1] = stereoFrames[i * 2 + 1];
    writeIndex_ = (writeIndex_ + 1) % capacity_;
  }
}

void SampleHistory::ReadLatest(std::span<float> out, int channel) const {
  std::lock_guard lock(mutex_);
  const size_t side = channel == 1 ? 1 : 0;
  const size_t count = std::min(out.size(), capacity_);
  std::fill(out.begin(), out.end(), 0.0f);
  // If more samples are asked for than the ring holds, the zeros stay at the front and the newest
  // sample is still last.
  const size_t offset = out.size() - count;
  for (size_t i = 0; i < count; ++i) {
    // Adding capacity_ before subtracting keeps the unsigned sum from wrapping. With capacity 8,
    // writeIndex_ 2 and count 4 this reads frames 6, 7, 0, 1.
    const size_t frame = (writeIndex_ + capacity_ - count + i) % capacity_;
    out[offset + i] = frames_[frame * 2 + side];
  }
}

void SampleHistory::Clear() {
  std::lock_guard lock(mutex_);
  std::fill(frames_.begin(), frames_.end(), 0.0f);
  writeIndex_ = 0;
}

}  // namespace engine::audio
