/*
 * Measures the loudness and dominant pitch of an audio source and publishes them per world. The
 * first component to wake is recorded as the analyser; the static start and stop calls set its
 * source and its switch, and Update writes the results that the static getters return. Stopping
 * leaves the last results in place.
 */
#include "toolkit/interface/audio/audio_measure.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/world_local.h"

namespace orvan {
namespace {

struct Results {
  float rms = 0.0f;
  float db = 0.0f;
  float pitch = 0.0f;
};

engine::WorldLocal<engine::Ref<AudioMeasureCS>> firstAnalyser;
engine::WorldLocal<Results> results;

}  // namespace

engine::Ref<AudioMeasureCS> AudioMeasureCS::instance() { return firstAnalyser.Get(); }
float AudioMeasureCS::RmsValue() { return results->rms; }
float AudioMeasureCS::DbValue() { return results->db; }
float AudioMeasureCS::PitchValue() { return results->pitch; }

void AudioMeasureCS::StartAnalyseSound(engine::audio::AudioSource* source) {
  AudioMeasureCS* analyser = firstAnalyser->Get();
  if (analyser == nullptr) return;
  analyser->_Source = engine::Ref<engine::audio::AudioSource>(source);
  analyser->canAnalyzeSound = true;
}

void AudioMeasureCS::StopAnalyseSound() {
  AudioMeasureCS* analyser = firstAnalyser->Get();
  if (analyser == nullptr) return;
  analyser->_Source.Reset();
  analyser->canAnalyzeSound = false;
}

void AudioMeasureCS::Awake() {
  if (!firstAnalyser.Get()) firstAnalyser = engine::Ref<AudioMeasureCS>(this);
}

void AudioMeasureCS::Start() {
  _samples.assign(QSamples, 0.0f);
  _spectrum.assign(QSamples, 0.0f);
  _fSample = static_cast<float>(engine::audio::AudioSystem::Current().output().sampleRate());
}

void AudioMeasureCS::Update() {
  AudioMeasureCS* analyser = firstAnalyser->Get();
  if (!canAnalyzeSound || analyser == nullptr || !analyser->_Source) return;
  AnalyzeSound(*analyser->_Source);
}

void AudioMeasureCS::AnalyzeSound(engine::audio::AudioSource& source) {
  source.GetOutputData(_samples, 0);
  float sum = 0.0f;
  for (float sample : _samples) sum += sample * sample;
  Results& out = results.Get();
  // Root of the mean square: samples all at 0.5 give 0.5, which the next step turns into 20 *
  // log10(0.5 / 0.1), about 14 dB.
  out.rms = std::sqrt(sum / QSamples);
  // Silence has no logarithm, so it reads as -160, which is also the floor for very faint sound.
  out.db = out.rms > 0.0f ? std::max(-160.0f, 20.0f * std::log10(out.rms / RefValue)) : -160.0f;

  source.GetSpectrumData(_spectrum, 0);
  int peak = 0;
  float peakValue = 0.0f;
  for (int i = 0; i < QSamples; ++i) {
    // The strict comparison keeps the lowest bin on a tie. With no bin above the threshold, the
    // peak stays 0 and so does the pitch.
    if (_spectrum[i] > Threshold && _spectrum[i] > peakValue) {
      peakValue = _spectrum[i];
      peak = i;
    }
  }
  float refined = static_cast<float>(peak);
  // The end bins lack a neighbour and are not refined. Otherwise the peak moves towards its louder
  // side: ratios of 0.2 left and 0.6 right add 0.5 * (0.36 - 0.04) = 0.16 bins.
  if (peak >= 1 && peak <= QSamples - 2) {
    const float left = _spectrum[peak - 1] / _spectrum[peak];
    const float right = _spectrum[peak + 1] / _spectrum[peak];
    refined += 0.5f * (right * right - left * left);
  }
  // The bins span 0 to half the sample rate: at 48000 Hz a refined peak of 10 gives 10 * 24000 /
  // 1024, about 234 Hz.
  out.pitch = refined * (_fSample / 2.0f) / QSamples;
}

}  // namespace orvan
