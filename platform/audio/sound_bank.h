#pragma once
// Sound banks: clips described in JSON and synthesised on load, so every clip id has a sound
// without shipping recordings.
//
// A bank file looks like
//   { "sampleRate": 44100,
//     "clips": { "ui_click": { "duration": 0.08,
//                              "envelope": { "attack": 0.002, "decay": 0.05, "sustain": 0, "release": 0.02 },
//                              "layers": [ { "wave": "square", "frequency": 880, "volume": 0.4 } ] } } }
// A layer is one oscillator: "wave" sine | square | triangle | saw | noise, "frequency" in hertz,
// optional "frequencyEnd" (an exponential sweep over the layer), "volume", "start" and "length" in
// seconds, "seed" for noise, and its own optional "envelope". A layer with "notes" (hertz, 0 for a
// rest) and "step" (seconds per note) plays the notes one after another, enveloped one by one.
// Bank files are untrusted: bad values are clamped, a bad clip is skipped with an error.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack-decay-sustain-release shape in seconds; sustain is a level (0..1). Release runs at the end.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.01f;
  bool operator==(const Envelope&) const = default;
};

struct ToneLayer {
  Waveform wave = Waveform::Sine;
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;   // 0: no sweep
  float volume = 0.5f;
  float start = 0.0f;
  float length = 0.0f;         // 0: until the clip ends
  unsigned seed = 1;
  Envelope envelope;
  std::vector<float> notes;    // empty: one continuous tone
  float step = 0.25f;
  bool operator==(const ToneLayer&) const = default;
};

struct ClipRecipe {
  std::string id;
  int sampleRate = 44100;
  float duration = 0.5f;
  Envelope envelope;           // over the whole clip
  std::vector<ToneLayer> layers;
  bool operator==(const ClipRecipe&) const = default;
};

class SoundBank {
 public:
  // Parses a bank; clips with errors are skipped and logged. Never throws.
  static SoundBank Parse(const std::string& jsonText, const std::string& bankName);
  // Reads every *.json file of a folder, in name order; later banks do not replace earlier ids.
  static SoundBank LoadFolder(const std::string& folder);

  // Adds the clips of another bank whose ids this one lacks.
  void Merge(const SoundBank& other);
  const ClipRecipe* Find(const std::string& id) const;
  std::vector<std::string> Ids() const;

 private:
  std::map<std::string, ClipRecipe> recipes_;
};

// Renders a recipe to a mono clip. Deterministic: the same recipe gives the same samples, so a
// recipe is rendered once per process and every later call (another world, another client in
// the same test) shares that clip. Safe to call from any thread.
ClipPtr Synthesise(const ClipRecipe& recipe);

}  // namespace engine::audio
