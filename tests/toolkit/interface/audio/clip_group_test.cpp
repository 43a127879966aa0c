/*
 * Checks how clip groups are read from JSON: usable entries are kept, bad ones are logged as
 * errors and skipped, and a group that can't be used as a whole comes back null. Two tests resolve
 * clip names against one small in-memory library, while the last loads the project's own banks and
 * groups from disk. Each test opens its log capture first, so errors logged during loading are
 * counted too.
 */
#include "toolkit/interface/audio/clip_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/clip_library.h"
#include "platform/engine/base/log.h"

namespace orvan {
namespace {

// Built on the first call and then shared by the tests, so they must not change it. The job runner
// calls each job at once on the calling thread, which leaves nothing pending when a check runs.
engine::audio::ClipLibrary& Library() {
  static engine::audio::ClipLibrary library(
      engine::audio::SoundBank::Parse(R"({"clips": {"tone": {"duration": 0.1, "layers": [{}]}}})", "test"), "",
      [](engine::audio::ClipJob job) { job(); });
  return library;
}

TEST(ClipGroup, ReadsEntriesAndSkipsBadOnes) {
  engine::CaptureSink capture;
  const auto group = ClipGroup::FromJson(R"({"audioType": "Music", "clips": [
      {"clipID": "direct", "clip": "tone", "volume": 0.5},
      {"clipID": "keyed", "loadsByKey": true, "clipReference": "tone"},
      {"clipID": "mixed", "randomClips": ["tone", "tone"], "randomisePitch": true, "pitchRange": [0.9, 1.1]},
      {"clipID": "missing", "clip": "nothing"},
      {"clip": "tone"},
      {"clipID": "badVolume", "clip": "tone", "volume": "loud"},
      {"clipID": "badKey", "loadsByKey": true},
      {"clipID": "oddFlags", "clip": "tone", "loadsByKey": "yes", "randomisePitch": 1},
      7 ]})", "test", Library());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->audioType, AudioType::Music);
  ASSERT_EQ(group->clips.size(), 4u);
  EXPECT_FALSE(group->clips[3]->loadsByKey);
  EXPECT_FALSE(group->clips[3]->randomisePitch);
  EXPECT_NE(group->clips[3]->clip, nullptr);
  EXPECT_TRUE(capture.Contains("Clip group test: \"loadsByKey\" has the wrong type"));
  EXPECT_NE(group->clips[0]->clip, nullptr);
  EXPECT_FLOAT_EQ(group->clips[0]->volume, 0.5f);
  EXPECT_EQ(group->clips[1]->clip, nullptr);  // loaded on first play
  EXPECT_EQ(group->clips[2]->randomClips.size(), 2u);
  EXPECT_FLOAT_EQ(group->clips[2]->pitchRange.y, 1.1f);
  // One error each for "missing", the entry without a clipID, "badVolume", "badKey" and the bare
  // 7, and two for "oddFlags", whose flags fall back to false while the entry itself is kept.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 7u);
}

TEST(ClipGroup, UnreadableGroupsAreNull) {
  engine::CaptureSink capture;
  for (const char* text : {"", "{}", R"({"audioType": "Noise", "clips": []})", R"({"audioType": "SFX"})"}) {
    EXPECT_EQ(ClipGroup::FromJson(text, "bad", Library()), nullptr) << text;
  }
  EXPECT_EQ(ClipGroup::Load("/nonexistent/group.json", Library()), nullptr);
}

TEST(ClipGroup, ShippedGroupsResolveAgainstTheShippedBanks) {
  engine::CaptureSink capture;
  const std::string root = std::string(ZORP_SOURCE_DIR) + "/data/audio";
  engine::audio::ClipLibrary library(engine::audio::SoundBank::LoadFolder(root + "/banks"), "");
  size_t entries = 0;
  for (const auto& file : std::filesystem::directory_iterator(root + "/clip_groups")) {
    const auto group = ClipGroup::Load(file.path().string(), library);
    ASSERT_NE(group, nullptr) << file.path();
    for (const auto& entry : group->clips) {
      if (entry->loadsByKey) {
        // Loading leaves the clip of a keyed entry null, so its key is looked up in the bank here.
        EXPECT_NE(library.bank().Find(entry->clipReference), nullptr) << entry->clipID;
      }
    }
    entries += group->clips.size();
  }
  // Without a lower bound, an empty folder would pass the loop unchecked.
  EXPECT_GT(entries, 20u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace orvan
