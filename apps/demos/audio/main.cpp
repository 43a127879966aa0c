// audio_demo: music that fades in, crossfades between tracks and fades out, and sound effects
// on key presses, with labels and the output's level and spectrum on screen.
//
//   audio_demo [--headless | --window] [--frames N] [--screenshot out.png]
//
// In a window the keys on screen drive it; Escape or closing the window quits. Headless, the
// output is silent and a script changes track and plays effects, so every run draws the same
// frames.
#include "apps/demos/audio/audio_demo.h"
#include "apps/demos/common/demo_app.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/input/input_world.h"

#ifndef ZORP_DEMO_ROOT
#define ZORP_DEMO_ROOT "."
#endif

int main(int argc, char** argv) {
  zorp::demos::DemoOptions options;
  if (!zorp::demos::ParseDemoOptions(argc, argv, "audio_demo", false, options)) return 2;
  using namespace engine;

  auto app = zorp::demos::StartDemo("Zorp audio demo", options, "");
  if (!app) return 1;
  const bool headless = app->headless;
  World& world = *app->world;

  const std::string data = std::string(ZORP_DEMO_ROOT) + "/data";
  audio::AudioSystemOptions audioOptions;
  audioOptions.bankFolder = data + "/audio/banks";
  audioOptions.useDevice = !headless;
  if (headless) audioOptions.executor = [](audio::ClipJob job) { job(); };
  audio::AudioSystem::Install(world, std::move(audioOptions));
  if (!headless) input::UseSdlInput();
  zorp::demos::AudioDemoPanel* panel = zorp::demos::BuildAudioDemo(data);
  panel->NextTrack();

  // The input service reads SDL's queue itself.
  zorp::demos::RunDemoFrames(*app, options, nullptr, [headless, panel](long frame) {
    if (!headless) return;
    if (frame == 20) panel->PlayEffect(3);
    if (frame == 40) panel->Pop(true);
    if (frame == 60) panel->NextTrack();
  });
  return 0;
}
