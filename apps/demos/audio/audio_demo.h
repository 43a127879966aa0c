#pragma once
// The audio demo scene: music with fades, sound effects, and labels and meters that show what
// plays. Keys drive it in a window; a headless run calls the same operations on a script.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "toolkit/interface/audio/audio_types.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"

namespace zorp::demos {

class AudioDemoPanel : public engine::Component {
 public:
  static constexpr const char* kTracks[] = {"music_menu", "music_game", "music_results"};
  static constexpr const char* kEffects[] = {"ui_click", "ui_open",      "ui_close",  "splat",    "crate_open",
                                             "power_up", "coin", "countdown_go", "round_win"};

  // The next track, fading the playing one out; Stop fades the music out.
  void NextTrack();
  void StopMusic();
  // Effect 0..8 of kEffects; a lick (random variant and pitch); a pop panned hard left or right.
  void PlayEffect(int index);
  void Lick();
  void Pop(bool left);
  void ToggleEffects();
  void ChangeVolume(float delta);

  // Built by BuildAudioDemo.
  engine::render::WorldText* music = nullptr;
  engine::render::WorldText* effects = nullptr;
  engine::render::WorldText* volume = nullptr;
  engine::render::WorldText* last = nullptr;
  std::vector<engine::render::SpriteRenderer*> levels;    // left, right
  std::vector<engine::render::SpriteRenderer*> spectrum;  // low to high
  std::vector<orvan::Play2DSFX*> effectSounds;
  orvan::Play2DSFX* lick = nullptr;
  orvan::Play2DSFX* popLeft = nullptr;
  orvan::Play2DSFX* popRight = nullptr;

 protected:
  void Update() override;

 private:
  // True on the frame a key goes down.
  bool Pressed(const char* key);
  void ReadKeys();
  void DrawMeters();
  void Played(const std::string& what);

  int track_ = 0;
  std::string playing_;
  orvan::SoundId musicId_;
  std::vector<std::string> down_;
};

// Builds the scene in the current world, which must have rendering and audio installed;
// `dataFolder` holds audio/clip_groups. Returns the panel.
AudioDemoPanel* BuildAudioDemo(const std::string& dataFolder);

}  // namespace zorp::demos
