/*
 * Checks how bank text becomes clip definitions and how those become samples. Parse() judges each
 * clip by itself, so a bad one costs an error and not the bank, while text that cannot be used as
 * a whole gives an empty bank. Synthesise() then turns a definition found by id into a clip,
 * checked by length, spectrum and silence.
 */
#include "platform/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/spectrum.h"
#include "platform/engine/base/log.h"

namespace engine::audio {
namespace {

const char* kBank = R"({
  "sampleRate": 48000,
  "clips": {
    "beep": { "duration": 0.5, "layers": [ { "wave": "sine", "frequency": 1125, "volume": 0.5 } ] },
    "sweep": { "duration": 0.2, "layers": [ { "wave": "saw", "frequency": 200, "frequencyEnd": 800 } ] },
    "tune": { "duration": 1.0, "layers": [ { "wave": "triangle", "notes": [440, 0, 660], "step": 0.25 } ] },
    "hiss": { "duration": 0.1, "layers": [ { "wave": "noise", "seed": 7, "volume": 0.3 } ] },
    "long": { "duration": 1000, "layers": [ { "frequency": 99999 } ] },
    "broken": { "duration": "soon", "layers": [ { } ] },
    "kazoo": { "layers": [ { "wave": "kazoo" } ] },
    "empty": { "layers": [] }
  }
})";

TEST(SoundBank, KeepsGoodClipsAndSkipsBadOnesWithAnError) {
  CaptureSink capture;
  const SoundBank bank = SoundBank::Parse(kBank, "test");
  EXPECT_EQ(bank.Ids(), (std::vector<std::string>{"beep", "hiss", "long", "sweep", "tune"}));
  // One each for broken, kazoo and empty: a duration that is text, an unknown wave and no layers.
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(capture.Contains("clip kazoo skipped"));
  ASSERT_NE(bank.Find("long"), nullptr);
  EXPECT_FLOAT_EQ(bank.Find("long")->duration, 60.0f);          // clamped, not refused
  EXPECT_FLOAT_EQ(bank.Find("long")->layers[0].frequency, 20000.0f);
}

TEST(SoundBank, UnreadableTextGivesAnEmptyBank) {
  for (const char* text : {"", "not json", "[1,2]", R"({"clips": 3})"}) {
    CaptureSink capture;
    EXPECT_TRUE(SoundBank::Parse(text, "bad").Ids().empty()) << text;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << text;
  }
}

TEST(SoundBank, SynthesisIsDeterministicAndHasTheRightLengthAndPitch) {
  CaptureSink quiet;
  const SoundBank bank = SoundBank::Parse(kBank, "test");
  const ClipPtr beep = Synthesise(*bank.Find("beep"));
  EXPECT_EQ(beep->frameCount(), 24000u);
  EXPECT_EQ(beep->sampleRate, 48000);
  std::vector<float> bins(1024);
  // 2048 samples from inside the 24000 give 1024 bins of 48000 / 2048 = 23.4375 Hz, so 1125 Hz
  // lands on bin 48.
  ASSERT_TRUE(ComputeSpectrum(std::span<const float>(beep->samples).subspan(4000, 2048), bins));
  EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 48);

  const ClipPtr hissA = Synthesise(*bank.Find("hiss"));
  const ClipPtr hissB = Synthesise(*bank.Find("hiss"));
  EXPECT_EQ(hissA->samples, hissB->samples);
  // Two silent clips would be equal too, so the noise must also be audible.
  EXPECT_TRUE(std::any_of(hissA->samples.begin(), hissA->samples.end(), [](float s) { return std::abs(s) > 0.01f; }));
}

TEST(SoundBank, NotesLeaveRestsSilent) {
  CaptureSink quiet;
  // The bank is a temporary that lives to the end of this statement, so the pointer from Find()
  // still holds while Synthesise() uses it.
  const ClipPtr tune = Synthesise(*SoundBank::Parse(kBank, "test").Find("tune"));
  auto peak = [&](double from, double to) {
    float most = 0.0f;
    for (size_t i = static_cast<size_t>(from * 48000); i < static_cast<size_t>(to * 48000); ++i)
      most = std::max(most, std::abs(tune->samples[i]));
    return most;
  };
  // Each note takes 0.25 s: 440 Hz, a rest, 660 Hz, then silence since the notes do not repeat.
  // The windows stay clear of the edges between them.
  EXPECT_GT(peak(0.05, 0.2), 0.1f);
  EXPECT_EQ(peak(0.26, 0.49), 0.0f);
  EXPECT_GT(peak(0.55, 0.7), 0.1f);
  EXPECT_EQ(peak(0.76, 0.99), 0.0f);
}

TEST(SoundBank, MergeKeepsTheFirstBanksIds) {
  CaptureSink quiet;
  SoundBank first = SoundBank::Parse(R"({"clips": {"a": {"duration": 0.1, "layers": [{}]}}})", "first");
  first.Merge(SoundBank::Parse(R"({"clips": {"a": {"duration": 0.9, "layers": [{}]}, "b": {"layers": [{}]}}})", "second"));
  EXPECT_FLOAT_EQ(first.Find("a")->duration, 0.1f);
  EXPECT_NE(first.Find("b"), nullptr);
}

TEST(SoundBank, ShippedBanksLoadWithoutErrors) {
  CaptureSink capture;
  const SoundBank bank = SoundBank::LoadFolder(std::string(ZORP_SOURCE_DIR) + "/data/audio/banks");
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(bank.Ids().empty());
}

}  // namespace
}  // namespace engine::audio
