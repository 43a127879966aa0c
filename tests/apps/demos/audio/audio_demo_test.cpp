/*
 * Builds the audio demo without a window or sound device, then drives its panel and checks the
 * labels and a level meter. The fixture installs rendering and audio before building the panel.
 */
#include "apps/demos/audio/audio_demo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "toolkit/interface/audio/orvan_sfx.h"

namespace zorp::demos {
namespace {

// The demo scene on the headless backend with silent audio, as `audio_demo --headless` runs it.
struct AudioDemo : ::testing::Test {
  // Declared before driver, so it is constructed first and destroyed last.
  engine::CaptureSink logs;
  engine::TestDriver driver;
  AudioDemoPanel* panel = nullptr;

  AudioDemo() {
    engine::render::Rendering::Install(driver.world(), std::make_unique<engine::render::HeadlessBackend>(320, 180), {});
    engine::audio::AudioSystemOptions audio;
    audio.useDevice = false;
    audio.bankFolder = std::string(ZORP_DEMO_ROOT) + "/data/audio/banks";
    // Runs each clip job at once on the calling thread, so results do not depend on worker timing.
    audio.executor = [](engine::audio::ClipJob job) { job(); };
    engine::audio::AudioSystem::Install(driver.world(), std::move(audio));
    panel = BuildAudioDemo(std::string(ZORP_DEMO_ROOT) + "/data");
  }
  float LeftLevel() const { return panel->levels[0]->transform().localScale().x; }
};

TEST_F(AudioDemo, LabelsAndMetersFollowWhatPlays) {
  driver.Step();
  EXPECT_EQ(panel->music->text(), "Music: stopped");
  EXPECT_EQ(panel->effects->text(), "Sound effects: on");
  // A baseline taken before any music, so the later check needs no fixed level.
  const float silent = LeftLevel();

  panel->NextTrack();
  driver.StepFrames(240);  // past the three-second fade-in
  EXPECT_EQ(panel->music->text(), "Music: music_menu");
  EXPECT_TRUE(orvan::OrvanSFX::IsPlayingMusic());
  EXPECT_GT(LeftLevel(), silent);

  panel->NextTrack();
  // Played before the effects are switched off.
  panel->PlayEffect(3);
  panel->ToggleEffects();
  panel->ChangeVolume(-0.5f);
  // One step follows all four actions, and only then are the labels read.
  driver.Step();
  EXPECT_EQ(panel->music->text(), "Music: music_game");
  EXPECT_EQ(panel->last->text(), "Last sound: splat");
  EXPECT_EQ(panel->effects->text(), "Sound effects: off");
  EXPECT_EQ(panel->volume->text(), "Master volume: 50%");

  panel->StopMusic();
  driver.Step();
  EXPECT_EQ(panel->music->text(), "Music: stopped");
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace zorp::demos
