// Cost of mixing one second of audio with 32 voices sounding (pitched, panned, half of them spatial).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/source.h"
#include "tests/platform/audio/test_clips.h"

namespace engine::audio {
namespace {

void BM_MixOneSecond32Voices(benchmark::State& state) {
  constexpr int kRate = 48000;
  auto mixer = std::make_shared<Mixer>(kRate);
  // 44100 Hz against the mixer's 48000, so the clip's rate has to be converted as well as the
  // pitch applied. Looping keeps all 32 voices sounding however many iterations run.
  const ClipPtr clip = testing::SineClip(2.0, 440.0f, 0.1f, 44100);
  std::vector<std::unique_ptr<Source>> sources;
  for (int i = 0; i < 32; ++i) {
    auto source = std::make_unique<Source>(mixer);
    source->SetClip(clip);
    source->SetLoop(true);
    // Pitch runs from 0.8 to 1.42 and pan from -1 to 0.9375, so the voices differ.
    source->SetPitch(0.8f + 0.02f * static_cast<float>(i));
    source->SetPanStereo(-1.0f + static_cast<float>(i) / 16.0f);
    source->SetSpatialBlend(i % 2 == 0 ? 0.0f : 1.0f);
    source->SetPosition(Vector3(static_cast<float>(i) - 16.0f, 0.0f, 5.0f));
    source->Play();
    sources.push_back(std::move(source));
  }
  std::vector<float> buffer(Mixer::kBlockFrames * 2);
  for (auto _ : state) {
    // Whole blocks only: when the block size does not divide 48000, the last one runs slightly
    // past the second.
    for (int done = 0; done < kRate; done += static_cast<int>(Mixer::kBlockFrames)) {
      mixer->Render(buffer.data(), Mixer::kBlockFrames);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetLabel("one second of 48 kHz stereo per iteration");
}
BENCHMARK(BM_MixOneSecond32Voices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::audio
