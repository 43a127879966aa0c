#pragma once
// Clips made in code for the audio tests.
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/audio/audio_clip.h"

namespace engine::audio::testing {

// A mono sine of the given length at the given rate.
inline ClipPtr SineClip(double seconds, float frequency = 1000.0f, float amplitude = 0.5f, int rate = 48000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "sine";
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
  return clip;
}

// A mono clip of constant level, handy for checking gains exactly.
inline ClipPtr ConstantClip(double seconds, float level = 0.5f, int rate = 48000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "constant";
  clip->sampleRate = rate;
  clip->samples.assign(static_cast<size_t>(seconds * rate), level);
  return clip;
}

}  // namespace engine::audio::testing
