// The mixer through the silent backend: every check steps an injected clock by exact amounts.
#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/base/log.h"
#include "tests/platform/audio/test_clips.h"

namespace engine::audio {
namespace {

using testing::ConstantClip;
using testing::SineClip;

// Fixture for an AudioOutput that opens no device. Time passes only in Step(), so positions, ends
// and levels depend on nothing but the steps a test takes.
class SilentOutput : public ::testing::Test {
 protected:
  SilentOutput() : output_(Options()) {}

  // Called while output_ is being constructed. The lambda keeps this and reads now_ on each call,
  // so later steps reach the output without setting the clock again.
  AudioOutputOptions Options() {
    AudioOutputOptions options;
    options.useDevice = false;
    options.clock = [this] { return now_; };
    return options;
  }
  void Step(double seconds) {
    now_ += seconds;
    output_.Update();
  }
  std::vector<float> Latest(int channel, size_t count = 256) {
    std::vector<float> samples(count);
    output_.GetOutputData(samples, channel);
    return samples;
  }

  // Must stay above output_: members are built in declaration order, so the clock already reads
  // 0.0 when output_ is constructed and outlives it on destruction.
  double now_ = 0.0;
  AudioOutput output_;
};

TEST_F(SilentOutput, PlayRunsForTheClipLengthThenEnds) {
  auto source = output_.CreateSource();
  source->SetClip(ConstantClip(1.0));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());  // before the mixer has seen the play
  Step(0.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 0.5, 0.02);
  // The total is now 1.1 s, past the 1.0 s clip. An ended play reports position 0, not the clip's
  // length.
  Step(0.6);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(SilentOutput, PitchAndLoopChangeHowLongAPlayLasts) {
  struct Case {
    float pitch;
    bool loop;
    double after;
    bool playing;
  };
  // A play lasts the clip length divided by the pitch: 1.0 / 2.0 = 0.5 s, checked at 0.45 and 0.6,
  // and 1.0 / 0.5 = 2.0 s, checked at 1.9 and 2.1. The looping one is still going after three and
  // a half passes.
  const std::vector<Case> cases = {
      {2.0f, false, 0.45, true}, {2.0f, false, 0.6, false}, {0.5f, false, 1.9, true},
      {0.5f, false, 2.1, false}, {1.0f, true, 3.5, true},
  };
  for (const Case& c : cases) {
    auto source = output_.CreateSource();
    source->SetClip(ConstantClip(1.0));
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->Play();
    Step(c.after);
    EXPECT_EQ(source->IsPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after;
    source->Stop();
  }
}

TEST_F(SilentOutput, StopPauseAndResume) {
  auto source = output_.CreateSource();
  source->SetClip(ConstantClip(1.0));
  source->Play();
  Step(0.25);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  const double pausedAt = source->time();
  // Longer than the whole clip, so a position that kept running while paused would show.
  // Afterwards 0.25 s before the pause plus 0.25 s after it make 0.5.
  Step(2.0);
  EXPECT_DOUBLE_EQ(source->time(), pausedAt);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Step(0.25);
  EXPECT_NEAR(source->time(), 0.5, 0.02);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  Step(0.1);
  EXPECT_FLOAT_EQ(Latest(0).back(), 0.0f);
}

TEST_F(SilentOutput, OneShotsOverlapAndCountAsPlaying) {
  auto source = output_.CreateSource();
  source->PlayOneShot(ConstantClip(0.5, 0.25f));
  source->PlayOneShot(ConstantClip(1.0, 0.25f));
  EXPECT_TRUE(source->IsPlaying());
  // The levels add: 0.25 + 0.25 = 0.5. At 0.75 s the half-second clip is over and 0.25 remains; at
  // 1.25 s both are done.
  Step(0.25);
  EXPECT_NEAR(Latest(0).back(), 0.5f, 1e-4);  // both sound at once
  Step(0.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(Latest(0).back(), 0.25f, 1e-4);
  Step(0.5);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentOutput, GainsFollowVolumePanSpatialAndMaster) {
  struct Case {
    const char* name;
    float volume, pan, blend;
    Vector3 position;
    float master;
    float left, right;
  };
  // The clip level is 0.5. Pan lowers only the opposite side: 0.5 to the right gives left 0.5 * (1
  // - 0.5) = 0.25 and leaves right at 0.5. A spatial sound falls with distance, 0.5 / 4 = 0.125 at
  // 4 units, and directly to the right nothing reaches the left.
  const std::vector<Case> cases = {
      {"plain", 1.0f, 0.0f, 0.0f, {}, 1.0f, 0.5f, 0.5f},
      {"half volume", 0.5f, 0.0f, 0.0f, {}, 1.0f, 0.25f, 0.25f},
      {"hard left", 1.0f, -1.0f, 0.0f, {}, 1.0f, 0.5f, 0.0f},
      {"half right", 1.0f, 0.5f, 0.0f, {}, 1.0f, 0.25f, 0.5f},
      {"master", 1.0f, 0.0f, 0.0f, {}, 0.5f, 0.25f, 0.25f},
      {"spatial far right", 1.0f, 0.0f, 1.0f, {4.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.125f},
      {"spatial ignored when 2D", 1.0f, 0.0f, 0.0f, {4.0f, 0.0f, 0.0f}, 1.0f, 0.5f, 0.5f},
      {"NaN volume plays at default", NAN, 0.0f, 0.0f, {}, 1.0f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    auto source = output_.CreateSource();
    source->SetClip(ConstantClip(1.0, 0.5f));
    source->SetVolume(c.volume);
    source->SetPanStereo(c.pan);
    source->SetSpatialBlend(c.blend);
    source->SetPosition(c.position);
    output_.SetMasterVolume(c.master);
    source->Play();
    Step(0.1);
    EXPECT_NEAR(Latest(0).back(), c.left, 1e-4) << c.name;
    EXPECT_NEAR(Latest(1).back(), c.right, 1e-4) << c.name;
    source->Stop();
    output_.SetMasterVolume(1.0f);
  }
}

TEST_F(SilentOutput, ListenerPositionMovesTheSpatialSound) {
  auto source = output_.CreateSource();
  source->SetClip(ConstantClip(1.0, 0.5f));
  source->SetSpatialBlend(1.0f);
  source->SetPosition({10.0f, 0.0f, 0.0f});
  output_.SetListenerPosition({10.0f, 0.0f, -2.0f});  // source straight ahead, 2 units away
  source->Play();
  Step(0.1);
  // 0.5 / 2 = 0.25 on both sides, from the offset to the listener. Measured from the origin, the
  // source would be far to the right and the left side silent.
  EXPECT_NEAR(Latest(0).back(), 0.25f, 1e-4);
  EXPECT_NEAR(Latest(1).back(), 0.25f, 1e-4);
}

TEST_F(SilentOutput, SpectrumFindsATonesBin) {
  auto source = output_.CreateSource();
  // 1125 Hz sits exactly on bin 48 of 1024 at 48 kHz (23.4375 Hz a bin).
  source->SetClip(SineClip(1.0, 1125.0f, 0.5f));
  source->Play();
  // 0.2 s is 9600 frames at 48 kHz, well over the 2048 samples that 1024 bins span.
  Step(0.2);
  std::vector<float> bins(1024);
  ASSERT_TRUE(output_.GetSpectrumData(bins, 0));
  const auto peak = std::max_element(bins.begin(), bins.end());
  EXPECT_EQ(peak - bins.begin(), 48);
  EXPECT_NEAR(*peak, 0.5f, 0.05f);

  std::vector<float> own(1024);
  EXPECT_TRUE(source->GetSpectrumData(own, 0));  // starts recording the source itself
  Step(0.1);
  ASSERT_TRUE(source->GetSpectrumData(own, 0));
  EXPECT_EQ(std::max_element(own.begin(), own.end()) - own.begin(), 48);

  std::vector<float> odd(1000);
  EXPECT_FALSE(output_.GetSpectrumData(odd, 0));
}

TEST_F(SilentOutput, SilenceReadsZeros) {
  Step(0.1);
  for (float sample : Latest(0, 1024)) EXPECT_EQ(sample, 0.0f);
  std::vector<float> bins(1024);
  ASSERT_TRUE(output_.GetSpectrumData(bins, 0));
  EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

TEST_F(SilentOutput, AReleasedSlotDoesNotReportItsOldPlay) {
  auto first = output_.CreateSource();
  first->SetClip(ConstantClip(0.1));
  first->Play();
  Step(0.2);
  // The finished play's slot is given up here. If its ended state leaked into the next source,
  // second would read as stopped right after Play().
  first.reset();
  auto second = output_.CreateSource();
  second->SetClip(ConstantClip(1.0));
  second->Play();
  EXPECT_TRUE(second->IsPlaying());
  Step(0.05);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_NEAR(second->time(), 0.05, 0.02);
}

TEST(AudioOutputDevice, DummyDriverFallsBackToSilentWithOneWarning) {
  // Built before the output, so that a warning logged in the constructor is caught.
  CaptureSink capture;
  AudioOutput output;  // ctest sets SDL_AUDIODRIVER=dummy
  EXPECT_TRUE(output.isSilent());
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_GT(output.sampleRate(), 0);
}

}  // namespace
}  // namespace engine::audio
