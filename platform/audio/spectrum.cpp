/*
 * Computes a magnitude spectrum by windowing the samples, running an FFT and scaling the lower
 * half of the result. The size check must pass first, because the FFT works only for powers of
 * two.
 */
#include "platform/audio/spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace engine::audio {
namespace {

// In-place iterative radix-2 FFT; size is a power of two.
void Fft(std::vector<std::complex<double>>& data) {
  const size_t n = data.size();
  // Puts the elements in bit-reversed order, with j as the reversed i. For 8 elements, 1 swaps
  // with 4 and 3 with 6; the i < j test keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Joins neighbouring transforms of half the length into longer ones, so the stages must run from
  // short to long.
  for (size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += length) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < length / 2; ++k) {
        const auto even = data[i + k];
        const auto odd = data[i + k + length / 2] * w;
        data[i + k] = even + odd;
        data[i + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
}

double BlackmanHarris(size_t i, size_t n) {
  const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
  return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2.0 * x) - 0.01168 * std::cos(3.0 * x);
}

}  // namespace

// A power of two shares no bits with the number below it: 64 & 63 is 0, but 96 & 95 is 64, so 96
// is refused.
bool IsValidSpectrumSize(size_t bins) { return bins >= 64 && bins <= 8192 && (bins & (bins - 1)) == 0; }

bool ComputeSpectrum(std::span<const float> samples, std::span<float> bins) {
  if (!IsValidSpectrumSize(bins.size()) || samples.size() != bins.size() * 2) return false;
  const size_t n = samples.size();
  std::vector<std::complex<double>> data(n);
  double windowSum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double w = BlackmanHarris(i, n);
    windowSum += w;
    data[i] = std::complex<double>(samples[i] * w, 0.0);
  }
  Fft(data);
  // Dividing by the window's sum undoes the level the window takes away. The factor 2 makes up for
  // the half of a real sine that lands in the mirrored upper bins, which are not read.
  for (size_t k = 0; k < bins.size(); ++k) bins[k] = static_cast<float>(2.0 * std::abs(data[k]) / windowSum);
  return true;
}

}  // namespace engine::audio
