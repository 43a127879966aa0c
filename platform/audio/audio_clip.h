#pragma once
// A decoded sound: interleaved float frames at the clip's own sample rate.
//
// Clips are immutable once made and shared by pointer between the main thread, the loader and the
// mixer, so the audio thread can read them without locks.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  int channels = 1;             // 1 (mono) or 2 (stereo)
  std::vector<float> samples;   // frameCount() * channels values in [-1, 1]

  size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
