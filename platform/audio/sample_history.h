#pragma once
// The most recent stereo frames that left the mixer, for read-out and analysis.
//
// Written by the audio thread once per rendered block and read by the main thread; both sides
// hold the lock only for a copy of a few thousand floats.
#include <mutex>
#include <span>
#include <vector>

namespace engine::audio {

class SampleHistory {
 public:
  explicit SampleHistory(size_t capacityFrames);

  // Appends interleaved stereo frames.
  void Write(std::span<const float> stereoFrames);
  // Fills out with the latest out.size() samples of one channel (0 left, 1 right), oldest first;
  // zeros where nothing has been written yet. Channels other than 0 and 1 read channel 0.
  void ReadLatest(std::span<float> out, int channel) const;
  void Clear();
  size_t capacity() const { return capacity_; }

 private:
  mutable std::mutex mutex_;
  size_t capacity_;
  std::vector<float> frames_;  // ring of capacity_ stereo frames
  size_t writeIndex_ = 0;      // next frame to write
};

}  // namespace engine::audio
