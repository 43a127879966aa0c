// Audio demo: music that fades in, crossfades between tracks and fades out, and sound effects on
// key presses, with the output's level and spectrum drawn in the window.
//
//   M  next music track (the old one fades out)      S  stop the music (fade out)
//   1-9 sound effects   Space a lick (random variant and pitch)
//   Left / Right  a pop panned hard left / right      T  switch sound effects off / on
//   Up / Down  master volume                          Esc  quit
//
// Options: --data <folder> (default: the repository's data folder), --frames <n> (quit after n
// frames, for smoke runs).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/core.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/interface/audio/audio_service_builder.h"
#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/audio/sfx_companions.h"

namespace {

using namespace orvan;

struct Options {
  std::string data = ZORP_DATA_DIR;
  long frames = -1;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--data") options.data = argv[i + 1];
    if (key == "--frames") options.frames = std::strtol(argv[i + 1], nullptr, 10);
  }
  return options;
}

// The audio service with its four channel managers and the shipped clip groups.
OrvanSFX& BuildService(const std::string& data) {
  OrvanSFX& service = CreateAudioService(LoadPersistentClipGroups(data, engine::audio::AudioSystem::Current().clips()));
  service.sfxVolume = service.musicVolume = 0.8f;
  return service;
}

// A 2D sound component on its own object.
Play2DSFX* Sound(const std::string& clipId, bool oneShot = true) {
  Play2DSFX* sound = engine::GameObject::Create("Sound " + clipId)->AddComponent<Play2DSFX>();
  sound->audioInfo.clipID = clipId;
  sound->playOneShot = oneShot;
  return sound;
}

class MusicPlayer {
 public:
  void Next() {
    static const char* kTracks[] = {"music_menu", "music_game", "music_results"};
    AudioInfo info;
    info.audioType = AudioType::Music;
    info.clipID = kTracks[track_ % 3];
    info.loop = true;
    info.fadeInTime = 3.0f;
    info.fadeOutTime = 2.0f;
    OrvanSFX::Play2DMusic(info, id_);
    engine::Log::Info(std::string("Music: ") + info.clipID);
    ++track_;
  }
  void Stop() { OrvanSFX::StopAudioHolder(id_, AudioType::Music); }

 private:
  int track_ = 0;
  SoundId id_;
};

void DrawMeters(SDL_Renderer* renderer, int width, int height) {
  engine::audio::AudioOutput& output = engine::audio::AudioSystem::Current().output();
  std::vector<float> samples(1024);
  for (int channel = 0; channel < 2; ++channel) {
    output.GetOutputData(samples, channel);
    float sum = 0.0f;
    for (float s : samples) sum += s * s;
    const float rms = std::sqrt(sum / samples.size());
    SDL_SetRenderDrawColor(renderer, 90, 200, 120, 255);
    const SDL_Rect bar{20, 20 + channel * 30, static_cast<int>(std::min(1.0f, rms * 3.0f) * (width - 40)), 20};
    SDL_RenderFillRect(renderer, &bar);
  }
  std::vector<float> bins(1024);
  if (!output.GetSpectrumData(bins, 0)) return;
  const int bars = 64;
  const int barWidth = (width - 40) / bars;
  SDL_SetRenderDrawColor(renderer, 230, 160, 60, 255);
  for (int b = 0; b < bars; ++b) {
    // Low bins matter most for music: bar b covers bins b*4 .. b*4+3 (0 to about 6 kHz).
    float level = 0.0f;
    for (int k = 0; k < 4; ++k) level = std::max(level, bins[b * 4 + k]);
    const int h = static_cast<int>(std::min(1.0f, level * 6.0f) * (height - 120));
    const SDL_Rect bar{20 + b * barWidth, height - 20 - h, barWidth - 2, h};
    SDL_RenderFillRect(renderer, &bar);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error(std::string("Audio demo: no video: ") + SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Zorp audio demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 360,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    engine::Log::Error(std::string("Audio demo: no window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }

  {
    engine::World world;
    engine::World::Scope scope(world);
    engine::audio::AudioSystemOptions audio;
    audio.bankFolder = options.data + "/audio/banks";
    engine::audio::AudioSystem::Install(world, audio);
    OrvanSFX& service = BuildService(options.data);

    static const char* kEffects[] = {"ui_click", "ui_open", "ui_close", "splat", "crate_open", "power_up", "coin",
                                     "countdown_go", "round_win"};
    std::vector<Play2DSFX*> effects;
    for (const char* id : kEffects) effects.push_back(Sound(id));
    Play2DSFX* lick = Sound("lick");
    Play2DSFX* popLeft = Sound("pop");
    popLeft->gameObject().AddComponent<OrvanStereoPanEffect>()->panValue = -1.0f;
    Play2DSFX* popRight = Sound("pop");
    popRight->gameObject().AddComponent<OrvanStereoPanEffect>()->panValue = 1.0f;

    MusicPlayer music;
    music.Next();
    bool running = true;
    for (long frame = 0; running && frame != options.frames; ++frame) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type != SDL_KEYDOWN || event.key.repeat) continue;
        const SDL_Keycode key = event.key.keysym.sym;
        if (key >= SDLK_1 && key <= SDLK_9) effects[key - SDLK_1]->PlayAudio();
        switch (key) {
          case SDLK_ESCAPE: running = false; break;
          case SDLK_m: music.Next(); break;
          case SDLK_s: music.Stop(); break;
          case SDLK_SPACE: lick->PlayAudio(); break;
          case SDLK_LEFT: popLeft->PlayAudio(); break;
          case SDLK_RIGHT: popRight->PlayAudio(); break;
          case SDLK_t: service.SFXToggleChanged(!service.canPlaySFX); break;
          case SDLK_UP: engine::audio::AudioListener::SetVolume(engine::audio::AudioListener::volume() + 0.1f); break;
          case SDLK_DOWN: engine::audio::AudioListener::SetVolume(engine::audio::AudioListener::volume() - 0.1f); break;
          default: break;
        }
      }
      world.Step();
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(renderer, &width, &height);
      SDL_SetRenderDrawColor(renderer, 24, 24, 32, 255);
      SDL_RenderClear(renderer);
      DrawMeters(renderer, width, height);
      SDL_RenderPresent(renderer);
      SDL_Delay(16);
    }
  }

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
