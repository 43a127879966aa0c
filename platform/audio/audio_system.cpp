/*
 * Keeps one audio system per world and hooks it into that world's frame. Install replaces the
 * system, Current creates a default one when none is there, and the constructor builds the clip
 * library, then the output, then the hooks that pump loads in the Input phase and update the
 * output in Render.
 */
#include "platform/audio/audio_system.h"

#include "platform/engine/world_local.h"

namespace engine::audio {
namespace {

WorldLocal<std::shared_ptr<AudioSystem>> current;

// Clip loads finish before the frame's behaviours run; the silent backend mixes after them.
constexpr int kPumpOrder = -1000;
constexpr int kMixOrder = 1000;

}  // namespace

AudioSystem& AudioSystem::Install(World& world, AudioSystemOptions options) {
  World::Scope scope(world);
  // Dropping the old system first removes its hooks before the new system adds its own.
  current.Get().reset();  // the old system's sources stay valid: they hold its mixer
  current = std::shared_ptr<AudioSystem>(new AudioSystem(world, std::move(options)));
  return *current.Get();
}

AudioSystem& AudioSystem::Current() {
  if (!current.Get()) return Install(World::Current(), AudioSystemOptions{});
  return *current.Get();
}

AudioSystem::AudioSystem(World& world, AudioSystemOptions options) : world_(world) {
  SoundBank bank = options.bankFolder.empty() ? SoundBank{} : SoundBank::LoadFolder(options.bankFolder);
  clips_ = std::make_shared<ClipLibrary>(std::move(bank), options.wavFolder, std::move(options.executor));
  AudioOutputOptions outputOptions;
  outputOptions.useDevice = options.useDevice;
  outputOptions.sampleRate = options.sampleRate;
  outputOptions.clock = [&world] { return world.clock().Now(); };
  output_ = std::make_unique<AudioOutput>(std::move(outputOptions));
  pumpHook_ = world.AddFrameHook(FramePhase::Input, kPumpOrder, [this] { clips_->Pump(); });
  mixHook_ = world.AddFrameHook(FramePhase::Render, kMixOrder, [this] { output_->Update(); });
}

AudioSystem::~AudioSystem() {
  // Both hooks capture this, so they must leave the world before the members they use are
  // destroyed; the world has to outlive the system.
  world_.RemoveFrameHook(pumpHook_);
  world_.RemoveFrameHook(mixHook_);
}

}  // namespace engine::audio
