#pragma once
// The audio of one world: its output, its clip loader and the listener, stepped by frame hooks.
//
// Installed once per world (apps at start-up, tests with the silent backend on the world's fake
// clock). Audio components find it through AudioSystem::Current(); a world that never installed
// one gets a default on first use.
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/world.h"

namespace engine::audio {

struct AudioSystemOptions {
  bool useDevice = true;
  int sampleRate = 48000;
  std::string bankFolder;  // sound-bank JSON files; empty: none
  std::string wavFolder;   // WAV files by key; empty: none
  ClipExecutor executor;   // where clip loads run; empty: a worker thread
};

class AudioSystem {
 public:
  // Makes the world's audio system (replacing an earlier one). The silent backend follows the
  // world's clock, so a test driver's fake clock decides how much audio has played.
  static AudioSystem& Install(World& world, AudioSystemOptions options);
  // The current world's audio system, installed with default options when missing.
  static AudioSystem& Current();

  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioOutput& output() { return *output_; }
  ClipLibrary& clips() { return *clips_; }
  // For holders that may outlive the system (data assets): they check it is still there.
  std::weak_ptr<ClipLibrary> weakClips() const { return clips_; }

 private:
  AudioSystem(World& world, AudioSystemOptions options);

  World& world_;
  std::shared_ptr<ClipLibrary> clips_;
  std::unique_ptr<AudioOutput> output_;
  FrameHookId pumpHook_ = 0;
  FrameHookId mixHook_ = 0;
};

}  // namespace engine::audio
