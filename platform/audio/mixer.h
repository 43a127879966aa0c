#pragma once
// The software mixer: sources, their playbacks, and the stereo float output.
//
// Two threads meet here. The main thread owns the slot book (which source slots are taken, their
// play generations) and sends commands; the audio thread drains the commands at the start of each
// render and mixes. The command queue and the sample histories take a lock only for a swap or a
// short copy, so neither side waits on the other's work. What the main thread needs back (a play
// ended, the play position) is published through atomics per slot.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sample_history.h"
#include "platform/audio/source_params.h"

namespace engine::audio {

// What the audio thread last reported about one source slot.
struct SlotStatus {
  uint32_t startedGeneration = 0;  // generation of the latest main play the mixer has begun
  uint32_t endedGeneration = 0;    // generation of the latest main play that ended by itself or failed
  double frames = 0.0;             // play position of the main play, in clip frames
  uint32_t oneShotsFinished = 0;   // one-shots ended, stopped or dropped since the slot was made
};

class Mixer {
 public:
  static constexpr int kMaxSources = 256;
  static constexpr int kMaxPlaybacks = 128;   // voices sounding at once, one-shots included
  static constexpr int kMaxTaps = 8;          // sources whose own output is recorded
  static constexpr size_t kBlockFrames = 512;
  static constexpr size_t kHistoryFrames = 8192;

  explicit Mixer(int sampleRate);
  int sampleRate() const { return sampleRate_; }

  // --- Main thread ---
  // A free source slot, or -1 when every slot is taken.
  int AcquireSlot();
  void ReleaseSlot(int slot);
  void SetParams(int slot, const SourceParams& params);
  // Starts the main play of a slot (replacing its previous one); returns the play's generation.
  uint32_t Play(int slot, ClipPtr clip);
  // Adds an overlapping play that neither loops nor replaces the main play.
  void PlayOneShot(int slot, ClipPtr clip, float volumeScale);
  void Stop(int slot);
  void Pause(int slot);
  void Resume(int slot);
  // Records the slot's own output from now on; false when every tap is taken.
  bool EnableTap(int slot);
  // The slot's recorded output, or nullptr when it has no tap.
  const SampleHistory* Tap(int slot) const;
  uint32_t OneShotsStarted(int slot) const;
  void SetListenerPosition(Vector3 position);
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_.load(); }

  // --- Any thread ---
  SlotStatus Status(int slot) const;
  const SampleHistory& output() const { return output_; }

  // --- Audio thread ---
  // Writes frames interleaved stereo frames (2 * frames floats).
  void Render(float* stereoOut, size_t frames);

 private:
  enum class Kind : uint8_t { Params, Play, OneShot, Stop, Pause, Resume, Release, Tap, Listener };
  struct Command {
    Kind kind = Kind::Params;
    int slot = 0;
    uint32_t generation = 0;
    ClipPtr clip;
    SourceParams params;
    float volumeScale = 1.0f;
    int tap = -1;
    Vector3 position;
  };
  struct Book {  // main-thread view of a slot
    bool used = false;
    uint32_t generation = 0;
    uint32_t oneShotsStarted = 0;
    int tap = -1;
  };
  struct SlotState {  // audio-thread view of a slot
    SourceParams params;
    bool paused = false;
    int tap = -1;
  };
  struct Playback {
    bool active = false;
    bool oneShot = false;
    int slot = 0;
    uint32_t generation = 0;
    ClipPtr clip;
    double position = 0.0;
    float volumeScale = 1.0f;
    StereoGain lastGain{0.0f, 0.0f};
  };
  struct Feedback {
    std::atomic<uint32_t> startedGeneration{0};
    std::atomic<uint32_t> endedGeneration{0};
    std::atomic<double> frames{0.0};
    std::atomic<uint32_t> oneShotsFinished{0};
  };

  static Command MakeCommand(Kind kind, int slot);
  void Send(Command command);
  void Apply(Command& command);
  void StopSlot(int slot);
  Playback* FreePlayback();
  void RenderBlock(float* out, size_t frames);
  // Mixes one playback into dst; returns false when the playback ended.
  bool MixPlayback(Playback& playback, float* dst, size_t frames);
  void EndPlayback(Playback& playback);

  const int sampleRate_;
  std::atomic<float> master_{1.0f};

  // Main thread.
  std::array<Book, kMaxSources> books_{};
  std::array<bool, kMaxTaps> tapsTaken_{};

  // Shared: the command queue and the feedback.
  std::mutex queueMutex_;
  std::vector<Command> pending_;
  std::array<Feedback, kMaxSources> feedback_;
  SampleHistory output_{kHistoryFrames};
  std::vector<std::unique_ptr<SampleHistory>> taps_;

  // Audio thread.
  std::vector<Command> working_;
  std::array<SlotState, kMaxSources> slots_{};
  std::array<Playback, kMaxPlaybacks> playbacks_{};
  Vector3 listener_;
  std::vector<float> block_;
  std::array<std::vector<float>, kMaxTaps> tapBlocks_;
};

}  // namespace engine::audio
