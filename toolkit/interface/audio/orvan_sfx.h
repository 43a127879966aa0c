#pragma once
// OrvanSFX: the audio service. One persistent component owning the four channels (each played by
// a channel manager on a child object), their volumes and switches, and the clip tables kept in
// step with the loaded scenes.
#include <array>
#include <map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "toolkit/interface/audio/audio_types.h"
#include "toolkit/interface/audio/clip_info.h"
#include "toolkit/interface/audio/orvan_audio_manager.h"

namespace orvan {

// The clip groups a scene brings, per channel.
class OrvanSceneAudio : public engine::Component {
 public:
  std::vector<ClipGroupPtr> sfxClips;
  std::vector<ClipGroupPtr> ambienceClips;
  std::vector<ClipGroupPtr> musicClips;
  std::vector<ClipGroupPtr> dialogueClips;

  // The groups of a channel; any other value is a programming error (std::out_of_range).
  const std::vector<ClipGroupPtr>& GetClipGroup(AudioType type) const;
};

using OnAudioSettingsChanged = engine::Event<bool>;

class OrvanSFX : public engine::Component {
 public:
  // The live service of the current world (empty once destroyed).
  static engine::Ref<OrvanSFX> Instance();

  std::vector<ClipGroupPtr> persistentSfxClips;
  std::vector<ClipGroupPtr> persistentAmbienceClips;
  std::vector<ClipGroupPtr> persistentMusicClips;
  std::vector<ClipGroupPtr> persistentDialogueClips;

  // Current volumes of the channels.
  float sfxVolume = 0.5f;
  float musicVolume = 0.5f;
  float ambienceVolume = 0.5f;
  float dialogueVolume = 0.5f;
  // The wanted volumes, 0 to 1; applied once a frame while the channel is switched on.
  float targetSfxVolume = 0.5f;
  float targetMusicVolume = 0.5f;
  float targetAmbienceVolume = 0.5f;
  float targetDialogueVolume = 0.5f;
  // The channel switches.
  bool canPlayAmbience = true;
  bool canPlaySFX = true;
  bool canPlayMusic = true;
  bool canPlayDialogue = true;
  static constexpr float volumeTolerance = 0.01f;

  std::map<AudioType, engine::Ref<OrvanAudioManager>> audios;
  std::array<float, 4> defaultVolume{0.5f, 0.5f, 0.5f, 0.5f};

  // Raised with the new state by the switch operations.
  static OnAudioSettingsChanged& sfxToggleChanged();
  static OnAudioSettingsChanged& musicToggleChanged();
  static OnAudioSettingsChanged& ambienceToggleChanged();

  // --- Playing (main thread; without a live service nothing plays and ids read all zero) ---
  static void Play2DSFX(const AudioInfo& info, bool playOneShot, SoundId& id);
  static void Play2DAmbience(const AudioInfo& info, SoundId& id);
  // With music switched off nothing plays and the id is left as it was.
  static void Play2DMusic(const AudioInfo& info, SoundId& id);
  static void Play3DSFX(engine::audio::AudioSource* source, const AudioInfo& info, bool playOneShot, SoundId& id);
  static void Play3DAmbience(engine::audio::AudioSource* source, const AudioInfo& info, SoundId& id);
  static void Play3DMusic(engine::audio::AudioSource* source, const AudioInfo& info, SoundId& id);

  // --- Voices and channels ---
  static AudioHolder* GetAudioHolder(const SoundId& id, AudioType type);
  static void StopAudioHolder(const SoundId& id, AudioType type);
  static void StopAudio(AudioType type);
  static void AddSceneAudio(const std::vector<ClipGroupPtr>& groups);
  static void RemoveSceneAudio(const std::vector<ClipGroupPtr>& groups);
  // The channel's current volume; 0.5 for anything else or without a service.
  static float GetVolume(AudioType type);
  static bool GetAudioEnabled(AudioType type);
  // Moves the channel's current volume to its waking volume (or to target) over duration seconds.
  static void ChangeAudioVolume(AudioType type, float duration);
  static void ChangeAudioVolume(AudioType type, float target, float duration);
  static bool IsPlayingMusic();

  // --- Switches, called by the game's audio settings ---
  void SFXToggleChanged(bool isOn);
  void MusicToggleChanged(bool isOn);
  void AmbienceToggleChanged(bool isOn);

  OrvanAudioManager& Manager(AudioType type) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Channel {
    float* volume;
    float* applied;
    float* target;
    bool* canPlay;
  };
  Channel ChannelOf(AudioType type);
  const std::vector<ClipGroupPtr>& PersistentGroups(AudioType type) const;
  void RebuildFromLoadedScenes();
  void ApplyVolume(AudioType type);
  void Toggle(AudioType type, bool isOn, OnAudioSettingsChanged& changed, std::vector<AudioType> reapply);
  engine::Routine VolumeTransition(AudioType type, float target, float duration);

  // The volumes last applied to each channel's sounds.
  float deltaSfxVolume = 0.5f;
  float deltaMusicVolume = 0.5f;
  float deltaAmbienceVolume = 0.5f;
  float deltaDialogueVolume = 0.5f;
  std::map<AudioType, engine::RoutineHandle> volumeRoutines;
  engine::SubscriptionId sceneChangedSubscription_ = 0;
};

}  // namespace orvan
