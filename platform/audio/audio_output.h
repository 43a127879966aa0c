#pragma once
// The audio output: a mixer played on the SDL audio device, or a silent backend when no device
// opens (headless runs, SDL_AUDIODRIVER=dummy, or a failed open).
//
// The silent backend renders on the main thread inside Update(), as many frames as the injected
// clock has advanced, so tests see deterministic play positions, ends and output samples.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/source.h"

namespace engine::audio {

struct AudioOutputOptions {
  bool useDevice = true;              // false: always the silent backend
  int sampleRate = 48000;             // requested; the device may choose another
  int bufferFrames = 512;             // device buffer size
  std::function<double()> clock;      // seconds, for the silent backend; empty: the steady clock
};

class AudioOutput {
 public:
  explicit AudioOutput(AudioOutputOptions options = {});
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool isSilent() const { return device_ == 0; }
  int sampleRate() const { return mixer_->sampleRate(); }

  std::unique_ptr<Source> CreateSource() const { return std::make_unique<Source>(mixer_); }

  // Once a frame on the main thread. The silent backend mixes up to the clock's time here.
  void Update();

  // The listener: where spatial sources are heard from, and the master volume (0..1).
  void SetListenerPosition(Vector3 position) { mixer_->SetListenerPosition(position); }
  void SetMasterVolume(float volume) { mixer_->SetMasterVolume(volume); }
  float masterVolume() const { return mixer_->masterVolume(); }

  // Latest output samples of one channel (0 left, 1 right), oldest first.
  void GetOutputData(std::span<float> out, int channel) const;
  // Spectrum of the latest output (see ComputeSpectrum); false for a bad size.
  bool GetSpectrumData(std::span<float> bins, int channel) const;

  Mixer& mixer() { return *mixer_; }

 private:
  bool OpenDevice(const AudioOutputOptions& options, std::string& reason);
  static void Callback(void* userdata, unsigned char* stream, int length);

  std::shared_ptr<Mixer> mixer_;
  uint32_t device_ = 0;
  bool sdlStarted_ = false;
  std::function<double()> clock_;
  double clockStart_ = 0.0;
  int64_t renderedFrames_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine::audio
