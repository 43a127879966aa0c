#pragma once
// Magnitude spectrum of the latest samples, windowed with a four-term Blackman-Harris window.
#include <span>

namespace engine::audio {

// Fills bins (a power of two from 64 to 8192) from 2 * bins.size() time samples, oldest first.
// Bin n covers n * (sampleRate / 2) / bins.size() hertz. Magnitudes are scaled so that a sine of
// amplitude A that sits on a bin reads about A. Returns false (bins untouched) for a bad size.
bool ComputeSpectrum(std::span<const float> samples, std::span<float> bins);

// True for the bin counts ComputeSpectrum accepts.
bool IsValidSpectrumSize(size_t bins);

}  // namespace engine::audio
