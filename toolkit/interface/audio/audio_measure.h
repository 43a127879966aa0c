#pragma once
// AudioMeasureCS: measures the loudness (RMS and decibels) and the dominant pitch of one audio
// source every frame while analysis is on.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace orvan {

class AudioMeasureCS : public engine::Component {
 public:
  static constexpr int QSamples = 1024;
  static constexpr float RefValue = 0.1f;
  static constexpr float Threshold = 0.02f;

  // The first analyser that woke in the current world, and the last results.
  static engine::Ref<AudioMeasureCS> instance();
  static float RmsValue();
  static float DbValue();
  static float PitchValue();

  static void StartAnalyseSound(engine::audio::AudioSource* source);
  static void StopAnalyseSound();

  engine::Ref<engine::audio::AudioSource> _Source;
  bool canAnalyzeSound = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AnalyzeSound(engine::audio::AudioSource& source);

  std::vector<float> _samples;
  std::vector<float> _spectrum;
  float _fSample = 0.0f;
};

}  // namespace orvan
