/*
 * Decodes WAV data through SDL into a clip of float samples. SDL parses the file, its converter
 * changes the sample format and channel count, and the result is copied into the clip and cleaned.
 * A failing step returns a result with no clip and a text.
 */
#include "platform/audio/wav_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::audio {
namespace {

// Longest clip accepted from a file; longer files are refused rather than filling memory.
constexpr double kMaxWavSeconds = 600.0;

WavResult Fail(std::string text) { return WavResult{nullptr, std::move(text)}; }

}  // namespace

WavResult DecodeWav(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) return Fail("empty file");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return Fail(SDL_GetError());
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The argument 1 makes SDL close rw itself, even when loading fails, so it must not be closed
  // again here.
  if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) return Fail(SDL_GetError());

  const int channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt{};
  // Source and target rate are the same, so the clip keeps the file's own rate; files with more
  // than two channels are reduced to stereo.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq) < 0) {
    SDL_FreeWAV(buffer);
    return Fail(SDL_GetError());
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 16-bit
  // samples, for instance, double in size as floats.
  std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return Fail(SDL_GetError());
  // SDL sets len_cvt during conversion, so without one the loaded length is the size to use.
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = spec.freq;
  clip->channels = channels;
  // Dividing and multiplying by channels drops an incomplete last frame: 20 bytes of stereo are 5
  // floats, of which 4 are kept.
  clip->samples.resize(outBytes / sizeof(float) / channels * channels);
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  if (clip->sampleRate <= 0 || clip->length() > kMaxWavSeconds) return Fail("unsupported sample rate or length");
  // Float files can hold values beyond full scale, which are clamped, or NaN and infinity, which
  // become silence.
  for (float& s : clip->samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return WavResult{std::move(clip), {}};
}

WavResult LoadWavFile(const std::string& path, const std::string& name) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, name);
}

}  // namespace engine::audio
