/*
 * Checks the path of a clip from key to callback: Load() hands a job to an executor, the job makes
 * the clip from the sound bank or a WAV file, and the callback waits for Pump() on the calling
 * thread. Handles to the same key share one clip, held until the last is released. Three tests
 * replace the executor to fix when jobs run; one uses the library's own and polls. A small WAV
 * writer supplies input for the decoder checks.
 */
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/wav_decoder.h"
#include "platform/engine/base/log.h"

namespace engine::audio {
namespace {

SoundBank TestBank() {
  return SoundBank::Parse(R"({"clips": {"tone": {"duration": 0.1, "layers": [{"frequency": 500}]}}})", "test");
}

// Runs every job at once on the calling thread; callbacks still wait for Pump().
ClipExecutor Inline() {
  return [](ClipJob job) { job(); };
}

// A 16-bit mono PCM WAV file of the given samples.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, uint32_t rate = 22050) {
  std::vector<uint8_t> bytes;
  // Shifts write the low byte first, as WAV requires, whatever the byte order of the host.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { bytes.push_back(static_cast<uint8_t>(v)); bytes.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i])); };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  // The RIFF length leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. Four samples give 36 + 8 = 44.
  tag("RIFF"); put32(36 + dataBytes); tag("WAVE");
  tag("fmt "); put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
  tag("data"); put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return bytes;
}

TEST(ClipLibrary, LoadCallsBackOnPumpAndSharesTheClip) {
  ClipLibrary library(TestBank(), "", Inline());
  std::vector<ClipPtr> got;
  const ClipHandle first = library.Load("tone", [&](const ClipLoadResult& r) { got.push_back(r.clip); });
  const ClipHandle second = library.Load("tone", [&](const ClipLoadResult& r) { got.push_back(r.clip); });
  EXPECT_TRUE(got.empty());  // never inside Load
  library.Pump();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  library.Pump();
  EXPECT_EQ(got.size(), 2u);  // each handle calls back once

  library.Release(first);
  EXPECT_TRUE(library.IsHeld("tone"));
  library.Release(second);
  EXPECT_FALSE(library.IsHeld("tone"));
  library.Release(second);  // releasing twice is harmless
}

TEST(ClipLibrary, FailedAndUnsafeKeysReportAnErrorAndRetryLater) {
  ClipLibrary library(TestBank(), std::string(ZORP_SOURCE_DIR) + "/data/audio", Inline());
  for (const char* key : {"missing", "../../etc/passwd", "/etc/passwd", "a\\b", ""}) {
    // Starts with a clip and no error, the opposite of what is expected, so a callback that never
    // ran fails the checks.
    ClipLoadResult result{std::make_shared<AudioClip>(), {}};
    library.Load(key, [&](const ClipLoadResult& r) { result = r; });
    library.Pump();
    EXPECT_EQ(result.clip, nullptr) << key;
    EXPECT_FALSE(result.error.empty()) << key;
    EXPECT_FALSE(library.IsHeld(key));
  }
}

TEST(ClipLibrary, AReleasedLoadNeverCallsBack) {
  std::vector<ClipJob> jobs;
  // Jobs are kept instead of run, so the release can fall between Load() and the work. The job
  // still runs afterwards, but its result must reach nobody.
  ClipLibrary library(TestBank(), "", [&](ClipJob job) { jobs.push_back(std::move(job)); });
  bool called = false;
  const ClipHandle handle = library.Load("tone", [&](const ClipLoadResult&) { called = true; });
  library.Release(handle);
  for (auto& job : jobs) job();
  library.Pump();
  EXPECT_FALSE(called);
  EXPECT_FALSE(library.IsHeld("tone"));
}

TEST(ClipLibrary, WorkerThreadLoadsWavFiles) {
  const auto folder = std::filesystem::temp_directory_path() / "zorp_clip_library_test";
  std::filesystem::create_directories(folder / "sfx");
  const std::vector<uint8_t> bytes = Wav({0, 16384, -16384, 32767});
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the worker reads it.
  std::ofstream(folder / "sfx" / "pop.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  ClipLibrary library(SoundBank{}, folder.string());
  ClipLoadResult result;
  bool done = false;
  library.Load("sfx/pop", [&](const ClipLoadResult& r) { result = r; done = true; });
  // Up to 500 waits of 2 ms, about a second at least. The callback runs inside Pump(), so done
  // needs no lock.
  for (int i = 0; i < 500 && !done; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    library.Pump();
  }
  ASSERT_TRUE(done);
  ASSERT_NE(result.clip, nullptr) << result.error;
  EXPECT_EQ(result.clip->frameCount(), 4u);
  EXPECT_EQ(result.clip->sampleRate, 22050);
  EXPECT_NEAR(result.clip->samples[1], 0.5f, 1e-3);
  std::filesystem::remove_all(folder);
}

TEST(WavDecoder, RefusesDamagedFiles) {
  std::vector<uint8_t> truncated = Wav({1, 2, 3});
  // Cuts right after the fmt chunk's header, 12 + 8 bytes, so its body is missing.
  truncated.resize(20);
  std::vector<uint8_t> garbage(64, 0xAB);
  for (const auto& bytes : {std::vector<uint8_t>{}, truncated, garbage}) {
    const WavResult result = DecodeWav(bytes, "bad");
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_FALSE(result.error.empty());
  }
  EXPECT_NE(DecodeWav(Wav({1, 2, 3}), "good").clip, nullptr);
}

}  // namespace
}  // namespace engine::audio
