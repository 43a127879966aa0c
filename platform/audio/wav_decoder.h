#pragma once
// WAV decoding through SDL: any format SDL reads becomes float samples, mono or stereo.
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine::audio {

struct WavResult {
  ClipPtr clip;         // empty on failure
  std::string error;    // why decoding failed
};

// Decodes a whole WAV file held in memory. The bytes are untrusted: a bad file gives an error.
WavResult DecodeWav(std::span<const uint8_t> bytes, const std::string& name);

// Reads and decodes a WAV file from disk.
WavResult LoadWavFile(const std::string& path, const std::string& name);

}  // namespace engine::audio
