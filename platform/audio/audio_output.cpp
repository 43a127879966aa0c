/*
 * Plays a stereo mixer through SDL, or advances it silently when no device is in use. With a
 * device, SDL's audio thread pulls samples through Callback and Update does nothing. Without one,
 * Update renders as many frames as the clock says are due and discards them, so play positions
 * still move. The constructor settles the mode once.
 */
#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio/spectrum.h"
#include "platform/engine/base/log.h"

namespace engine::audio {
namespace {

// One update renders at most this much audio; a longer stall skips ahead instead of mixing minutes.
constexpr double kMaxCatchUpSeconds = 600.0;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AudioOutput::AudioOutput(AudioOutputOptions options) {
  std::string reason;
  const bool opened = options.useDevice && OpenDevice(options, reason);
  if (!opened) {
    if (options.useDevice) Log::Warning("Audio: no output device (" + reason + "); sound is mixed silently");
    mixer_ = std::make_shared<Mixer>(options.sampleRate);
    clock_ = options.clock ? options.clock : SteadySeconds;
    clockStart_ = clock_();
  }
}

AudioOutput::~AudioOutput() {
  // Closing the device ends the callbacks, which reach mixer_ through this object, so it must
  // happen before the members are destroyed. sdlStarted_ is separate from device_ because the
  // subsystem may have started although the open failed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::OpenDevice(const AudioOutputOptions& options, std::string& reason) {
  // The dummy driver consumes audio on its own thread in real time: treat it as no device, so
  // headless runs stay deterministic.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
    reason = "dummy driver";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = options.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(options.bufferFrames);
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the rate may differ from the request; SDL converts format and channel count, so Callback
  // can rely on stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    reason = SDL_GetError();
    return false;
  }
  // The device starts paused, so the callback cannot see the mixer before it exists.
  mixer_ = std::make_shared<Mixer>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Callback(void* userdata, unsigned char* stream, int length) {
  auto* self = static_cast<AudioOutput*>(userdata);
  // length is in bytes and a stereo float frame takes 8, so 4096 bytes ask for 512 frames.
  self->mixer_->Render(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (2 * sizeof(float)));
}

void AudioOutput::Update() {
  if (!isSilent()) return;
  const double elapsed = clock_() - clockStart_;
  if (!std::isfinite(elapsed) || elapsed < 0.0) return;
  // Counting from the start, not per update, keeps rounding from adding up. At 48000 Hz, 0.5 s
  // after the start gives 24000 frames due in total.
  const auto target = static_cast<int64_t>(std::floor(elapsed * sampleRate()));
  int64_t frames = target - renderedFrames_;
  if (frames <= 0) return;
  const auto limit = static_cast<int64_t>(kMaxCatchUpSeconds * sampleRate());
  if (frames > limit) frames = limit;
  // Stores the uncapped target, so a stall's excess is dropped for good: after 700 s, 600 s are
  // mixed and 100 s skipped.
  renderedFrames_ = target;
  scratch_.resize(Mixer::kBlockFrames * 2);
  while (frames > 0) {
    const auto count = static_cast<size_t>(std::min<int64_t>(frames, Mixer::kBlockFrames));
    mixer_->Render(scratch_.data(), count);
    frames -= static_cast<int64_t>(count);
  }
}

void AudioOutput::GetOutputData(std::span<float> out, int channel) const { mixer_->output().ReadLatest(out, channel); }

bool AudioOutput::GetSpectrumData(std::span<float> bins, int channel) const {
  // The spectrum takes two samples per bin, so 512 bins read 1024 samples, which must fit in the
  // mixer's history.
  if (!IsValidSpectrumSize(bins.size()) || bins.size() * 2 > Mixer::kHistoryFrames) return false;
  std::vector<float> samples(bins.size() * 2);
  mixer_->output().ReadLatest(samples, channel);
  return ComputeSpectrum(samples, bins);
}

}  // namespace engine::audio
