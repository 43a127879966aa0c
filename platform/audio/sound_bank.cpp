/*
 * Turns JSON text into clip recipes, and recipes into mono sample buffers. Parsing walks from the
 * document down to clips, layers and envelopes; the readers throw BadValue, which is caught per
 * clip so that the other clips still load. Rendering is a separate step that runs when Synthesise
 * is called: tones are added into one buffer, then the clip envelope and a final clamp are
 * applied. LoadFolder merges one parsed bank per file, and Synthesise shares finished clips
 * through a process-wide cache behind a mutex.
 */
#include "platform/audio/sound_bank.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "platform/engine/base/log.h"

namespace engine::audio {
namespace {

using nlohmann::json;

// Bounds for untrusted bank values: long or dense recipes would cost memory and load time.
constexpr float kMaxDuration = 60.0f;
constexpr float kMaxFrequency = 20000.0f;
constexpr size_t kMaxLayers = 64;
constexpr size_t kMaxNotes = 1024;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;

// Carries the reason a value was refused. It stays inside this code: Parse catches it and puts its
// text in the log.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing key gives the fallback as it is, a number out of range is pulled to the nearest limit,
// and any other type throws. A "duration" of 90 therefore becomes 60, while "90" in quotes rejects
// the clip.
float ReadFloat(const json& object, const char* key, float fallback, float low, float high) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) throw BadValue(std::string("\"") + key + "\" is not a number");
  const double value = it->get<double>();
  if (!std::isfinite(value)) throw BadValue(std::string("\"") + key + "\" is not finite");
  return std::clamp(static_cast<float>(value), low, high);
}

// Fields fall back one by one, so a clip envelope that gives just "attack" keeps the default
// release of 0.01 seconds.
Envelope ReadEnvelope(const json& object, const Envelope& fallback) {
  auto it = object.find("envelope");
  if (it == object.end()) return fallback;
  if (!it->is_object()) throw BadValue("\"envelope\" is not an object");
  Envelope e;
  e.attack = ReadFloat(*it, "attack", fallback.attack, 0.0f, kMaxDuration);
  e.decay = ReadFloat(*it, "decay", fallback.decay, 0.0f, kMaxDuration);
  e.sustain = ReadFloat(*it, "sustain", fallback.sustain, 0.0f, 1.0f);
  e.release = ReadFloat(*it, "release", fallback.release, 0.0f, kMaxDuration);
  return e;
}

// A missing wave means sine, but an unknown name throws, so a misspelt wave costs the whole clip
// instead of playing the wrong sound.
Waveform ReadWave(const json& layer) {
  auto it = layer.find("wave");
  if (it == layer.end()) return Waveform::Sine;
  if (!it->is_string()) throw BadValue("\"wave\" is not text");
  const std::string name = it->get<std::string>();
  if (name == "sine") return Waveform::Sine;
  if (name == "square") return Waveform::Square;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise") return Waveform::Noise;
  throw BadValue("unknown wave \"" + name + "\"");
}

ToneLayer ReadLayer(const json& object) {
  if (!object.is_object()) throw BadValue("a layer is not an object");
  ToneLayer layer;
  layer.wave = ReadWave(object);
  layer.frequency = ReadFloat(object, "frequency", layer.frequency, 0.0f, kMaxFrequency);
  layer.frequencyEnd = ReadFloat(object, "frequencyEnd", 0.0f, 0.0f, kMaxFrequency);
  layer.volume = ReadFloat(object, "volume", layer.volume, 0.0f, 1.0f);
  layer.start = ReadFloat(object, "start", 0.0f, 0.0f, kMaxDuration);
  layer.length = ReadFloat(object, "length", 0.0f, 0.0f, kMaxDuration);
  layer.seed = static_cast<unsigned>(ReadFloat(object, "seed", 1.0f, 0.0f, 1.0e9f));
  // A layer without its own envelope gets a flat one at full level, not the Envelope defaults, so
  // that only the clip's envelope shapes it.
  layer.envelope = ReadEnvelope(object, Envelope{0.0f, 0.0f, 1.0f, 0.0f});
  // The lower limit keeps every note longer than zero, as the step is also the length of each
  // note.
  layer.step = ReadFloat(object, "step", layer.step, 0.01f, kMaxDuration);
  if (auto it = object.find("notes"); it != object.end()) {
    if (!it->is_array() || it->size() > kMaxNotes) throw BadValue("\"notes\" is not a short array");
    for (const json& note : *it) {
      if (!note.is_number() || !std::isfinite(note.get<double>())) throw BadValue("a note is not a number");
      // A negative note ends up as 0 and so counts as a rest.
      layer.notes.push_back(std::clamp(note.get<float>(), 0.0f, kMaxFrequency));
    }
  }
  return layer;
}

ClipRecipe ReadRecipe(const std::string& id, const json& object, int sampleRate) {
  if (!object.is_object()) throw BadValue("not an object");
  ClipRecipe recipe;
  recipe.id = id;
  recipe.sampleRate = sampleRate;
  recipe.duration = ReadFloat(object, "duration", recipe.duration, 0.001f, kMaxDuration);
  recipe.envelope = ReadEnvelope(object, recipe.envelope);
  auto layers = object.find("layers");
  if (layers == object.end() || !layers->is_array() || layers->empty() || layers->size() > kMaxLayers)
    throw BadValue("\"layers\" must be an array of 1 to 64 layers");
  for (const json& layer : *layers) recipe.layers.push_back(ReadLayer(layer));
  return recipe;
}

// Level of an envelope at time t into a span of the given length (release ends the span).
float EnvelopeLevel(const Envelope& e, float t, float length) {
  // Example with attack 0.1, decay 0.1, sustain 0.5, release 0.2 and length 1: at 0.05 the level
  // is 0.5, at 0.15 it is 0.75 on the way down to sustain, and at 0.9 it is 0.5 * 0.1 / 0.2 =
  // 0.25.
  if (t < 0.0f || t >= length) return 0.0f;
  float level = e.sustain;
  if (e.attack > 0.0f && t < e.attack) {
    level = t / e.attack;
  } else if (e.decay > 0.0f && t < e.attack + e.decay) {
    level = 1.0f + (e.sustain - 1.0f) * (t - e.attack) / e.decay;
  }
  // Release scales whatever level was reached, so a tone that ends during its attack or decay
  // still fades out instead of stopping with a click.
  const float untilEnd = length - t;
  if (e.release > 0.0f && untilEnd < e.release) level *= untilEnd / e.release;
  return level;
}

// Small deterministic noise source (xorshift), independent of the platform's random generators.
struct NoiseSource {
  uint32_t state;
  // A xorshift state of 0 would stay 0 for good, so seed 0 is replaced by a fixed nonzero value.
  explicit NoiseSource(unsigned seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 and subtracting 1 maps the 32-bit state onto -1..1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// The phase is counted in cycles, not radians, and only its fraction matters: 2.25 and 0.25 give
// the same sample. Noise ignores the phase and advances the source by one step per sample instead,
// so a noise layer's frequency has no effect on its sound.
float Oscillator(Waveform wave, double phase, NoiseSource& noise) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
    case Waveform::Square: return cycle < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Waveform::Saw: return static_cast<float>(2.0 * cycle - 1.0);
    case Waveform::Noise: return noise.Next();
  }
  return 0.0f;
}

// Adds one tone (start and length in seconds) into the buffer.
void RenderTone(std::vector<float>& out, int rate, const ToneLayer& layer, float frequency, float frequencyEnd,
                float start, float length) {
  // Each tone starts a fresh source from the layer's seed, so every note of a noise layer repeats
  // the same noise and the result does not depend on other layers.
  NoiseSource noise(layer.seed);
  const size_t first = static_cast<size_t>(start * rate);
  // The inner min keeps the unsigned subtraction from wrapping when a tone starts beyond the
  // buffer. With 1000 samples, a start at 1200 leaves a count of 0, and a start at 900 with 300
  // samples wanted is cut to 100.
  const size_t count = std::min(out.size() - std::min(out.size(), first), static_cast<size_t>(length * rate));
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    float f = frequency;
    // Equal times give equal pitch ratios: a sweep from 220 to 440 hertz over one second passes
    // about 311 at the half. Both ends must be above 0 for the ratio to make sense, otherwise the
    // pitch is held.
    if (frequencyEnd > 0.0f && frequency > 0.0f && length > 0.0f) f = frequency * std::pow(frequencyEnd / frequency, t / length);
    out[first + i] += layer.volume * EnvelopeLevel(layer.envelope, t, length) * Oscillator(layer.wave, phase, noise);
    // Adding up small phase steps, rather than multiplying frequency by time, keeps the wave
    // continuous while the frequency changes.
    phase += static_cast<double>(f) / rate;
  }
}

}  // namespace

SoundBank SoundBank::Parse(const std::string& jsonText, const std::string& bankName) {
  SoundBank bank;
  // The last argument turns off exceptions, so malformed text comes back as a discarded value that
  // the next check handles.
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("Sound bank " + bankName + ": not a JSON object");
    return bank;
  }
  int sampleRate = 44100;
  // A bad sample rate is logged but does not reject the bank; its clips are then read with 44100.
  // The rate applies to all clips of the bank.
  try {
    sampleRate = static_cast<int>(ReadFloat(root, "sampleRate", 44100.0f, kMinSampleRate, kMaxSampleRate));
  } catch (const BadValue& bad) {
    Log::Error("Sound bank " + bankName + ": " + bad.what());
  }
  auto clips = root.find("clips");
  if (clips == root.end() || !clips->is_object()) {
    Log::Error("Sound bank " + bankName + ": \"clips\" is missing");
    return bank;
  }
  for (const auto& [id, object] : clips->items()) {
    try {
      bank.recipes_.emplace(id, ReadRecipe(id, object, sampleRate));
    } catch (const BadValue& bad) {
      Log::Error("Sound bank " + bankName + ": clip " + id + " skipped: " + bad.what());
    } catch (const json::exception& bad) {
      Log::Error("Sound bank " + bankName + ": clip " + id + " skipped: " + bad.what());
    }
  }
  return bank;
}

SoundBank SoundBank::LoadFolder(const std::string& folder) {
  SoundBank bank;
  // With the error code passed in, a folder that cannot be opened yields no entries instead of
  // throwing, and the result is an empty bank.
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting makes it predictable which file wins when two define
  // the same id.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    bank.Merge(Parse(text.str(), path.filename().string()));
  }
  return bank;
}

// Relies on map emplace leaving an existing key alone, so the first bank merged keeps its recipe.
void SoundBank::Merge(const SoundBank& other) {
  for (const auto& [id, recipe] : other.recipes_) recipes_.emplace(id, recipe);
}

// Returns null for an unknown id. The pointer leads into this bank's own map, so it must not be
// used after the bank is gone.
const ClipRecipe* SoundBank::Find(const std::string& id) const {
  auto it = recipes_.find(id);
  return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundBank::Ids() const {
  std::vector<std::string> ids;
  for (const auto& entry : recipes_) ids.push_back(entry.first);
  return ids;
}

namespace {

// Layers are summed without a limit and clamped once at the end, after the clip envelope. Two
// layers that add up to 1.6 under an envelope level of 0.5 give 0.8, which clamping each sum first
// would have cut to 0.5.
ClipPtr Render(const ClipRecipe& recipe) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = recipe.id;
  clip->sampleRate = recipe.sampleRate;
  clip->channels = 1;
  clip->samples.assign(static_cast<size_t>(recipe.duration * recipe.sampleRate), 0.0f);
  for (const ToneLayer& layer : recipe.layers) {
    // A layer that starts at 0.2 in a clip of 0.5 seconds and gives no length lasts 0.3.
    const float length = layer.length > 0.0f ? layer.length : recipe.duration - layer.start;
    if (layer.notes.empty()) {
      RenderTone(clip->samples, recipe.sampleRate, layer, layer.frequency, layer.frequencyEnd, layer.start, length);
      continue;
    }
    for (size_t n = 0; n < layer.notes.size(); ++n) {
      // With start 0.1 and step 0.25 the third note begins at 0.6. A rest adds no samples but
      // still takes up its step, and the layer's length and sweep are not used for notes.
      const float start = layer.start + layer.step * static_cast<float>(n);
      if (layer.notes[n] > 0.0f && start < recipe.duration)
        RenderTone(clip->samples, recipe.sampleRate, layer, layer.notes[n], 0.0f, start, layer.step);
    }
  }
  const float total = recipe.duration;
  for (size_t i = 0; i < clip->samples.size(); ++i) {
    const float t = static_cast<float>(i) / recipe.sampleRate;
    clip->samples[i] = std::clamp(clip->samples[i] * EnvelopeLevel(recipe.envelope, t, total), -1.0f, 1.0f);
  }
  return clip;
}

}  // namespace

// The cache is looked up by id, but the whole recipe must match, because two banks may use one id
// for different sounds. Entries are never removed, so a rendered clip stays in memory until the
// process ends.
ClipPtr Synthesise(const ClipRecipe& recipe) {
  static std::mutex mutex;
  static std::map<std::string, std::vector<std::pair<ClipRecipe, ClipPtr>>> rendered;  // by clip id
  {
    std::lock_guard lock(mutex);
    for (const auto& [done, clip] : rendered[recipe.id])
      if (done == recipe) return clip;
  }
  ClipPtr clip = Render(recipe);  // outside the lock: rendering takes a while
  std::lock_guard lock(mutex);
  rendered[recipe.id].emplace_back(recipe, clip);
  return clip;
}

}  // namespace engine::audio
