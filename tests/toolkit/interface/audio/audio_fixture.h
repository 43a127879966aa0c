#pragma once
// A world with the audio service on the silent backend, stepped by a fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/core.h"
#include "platform/engine/data/random.h"
#include "platform/engine/test_driver.h"
#include "toolkit/interface/audio/audio_service_builder.h"
#include "toolkit/interface/audio/orvan_sfx.h"

namespace orvan::testing {

// A mono clip of constant level.
inline engine::audio::ClipPtr Clip(double seconds) {
  auto clip = std::make_shared<engine::audio::AudioClip>();
  clip->sampleRate = 48000;
  clip->samples.assign(static_cast<size_t>(seconds * 48000), 0.5f);
  return clip;
}

inline ClipGroupPtr Group(AudioType type, const std::vector<std::string>& ids, double seconds = 1.0) {
  auto group = std::make_shared<ClipGroup>();
  group->audioType = type;
  for (const std::string& id : ids) {
    auto entry = std::make_shared<ClipInfo>();
    entry->clipID = id;
    entry->clip = Clip(seconds);
    group->clips.push_back(entry);
  }
  return group;
}

inline AudioInfo Info(const std::string& id, AudioType type = AudioType::SFX) {
  AudioInfo info;
  info.audioType = type;
  info.clipID = id;
  return info;
}

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() {
    previousRandom_ = engine::Random::SetShared(std::make_shared<engine::Random>(7));
    engine::audio::AudioSystemOptions options;
    options.useDevice = false;
    options.bankFolder = std::string(ZORP_SOURCE_DIR) + "/data/audio/banks";
    options.executor = [this](engine::audio::ClipJob job) { jobs_.push_back(std::move(job)); };
    engine::audio::AudioSystem::Install(world(), std::move(options));
  }
  ~AudioFixture() override { engine::Random::SetShared(previousRandom_); }

  engine::World& world() { return driver_.world(); }

  // The service with one manager per channel on child objects; groups are its persistent clips.
  OrvanSFX& MakeService(std::vector<ClipGroupPtr> groups) { return CreateAudioService(groups); }

  // Runs the pending clip loads (they finish at the next frame's pump).
  void RunLoads() {
    auto jobs = std::move(jobs_);
    jobs_.clear();
    for (auto& job : jobs) job();
  }

  // Advances by whole frames of 50 ms.
  void Advance(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) driver_.Step(static_cast<float>(kFrame));
  }

  static constexpr double kFrame = 0.05;
  engine::CaptureSink log_;
  engine::TestDriver driver_;
  std::shared_ptr<engine::Random> previousRandom_;
  std::vector<engine::audio::ClipJob> jobs_;
};

}  // namespace orvan::testing
