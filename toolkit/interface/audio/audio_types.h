#pragma once
// The shared vocabulary of the toolkit's audio: channels, sound requests and sound ids.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/data/random.h"

namespace orvan {

// The channel of a sound.
enum class AudioType : int32_t { SFX = 0, Ambience = 1, Music = 2, Dialogue = 3 };

inline constexpr std::array<AudioType, 4> kAudioTypes = {AudioType::SFX, AudioType::Ambience, AudioType::Music,
                                                         AudioType::Dialogue};

// One sound request, copied into the voice that plays it.
struct AudioInfo {
  AudioType audioType = AudioType::SFX;
  std::string clipID;
  bool loop = false;
  float fadeInTime = 0.0f;   // > 0: a normal play fades in over this many seconds
  float fadeOutTime = 0.0f;  // > 0: stopping fades out over this many seconds
  float delay = 0.0f;        // > 0: starts after this many seconds of scaled time
  bool continuePlayingDuringSceneLoad = false;  // carried with the sound; nothing reads it
};

// 128-bit id of the voice that plays a sound; all zero means "no sound".
struct SoundId {
  std::array<uint8_t, 16> bytes{};

  static SoundId New(engine::Random& random);
  bool IsZero() const;
  // 36 lower-case characters, 8-4-4-4-12.
  std::string ToString() const;
  friend bool operator==(const SoundId&, const SoundId&) = default;
};

}  // namespace orvan
