#pragma once
// OrvanAudioManager: plays one channel. It owns the channel's clip table, a growing pool of 2D
// voices copied from a voice template, and the 3D voices that play on callers' own sources.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "toolkit/interface/audio/audio_holder.h"
#include "toolkit/interface/audio/audio_types.h"
#include "toolkit/interface/audio/clip_info.h"

namespace orvan {

class OrvanAudioManager : public engine::Component {
 public:
  // The channel's clip table: clip id -> entry.
  std::map<std::string, ClipInfoPtr> clipDictionary;
  // Copied for every new 2D voice; when empty, a plain object with a 2D audio source is made.
  engine::Template audioSourceInstance;
  std::vector<AudioHolderPtr> audioHolders3D;  // creation order
  std::vector<AudioHolderPtr> audioHolders2D;  // creation order; never shrinks
  // Set when a sound is started; cleared when every voice is stopped (not when sounds end).
  bool isPlaying = false;

  virtual AudioType audioType() const = 0;
  // Plays on a pooled 2D voice and writes its id (all zero when the clip id is unknown).
  virtual void PlaySFX(const AudioInfo& info, SoundId& id, bool playOneShot);
  // Plays on the caller's source. The id finds the caller's voice; an id that matches none makes
  // a new voice on the source, whose id is written back.
  virtual void Play3DSFX(engine::audio::AudioSource* source, const AudioInfo& info, SoundId& id, bool playOneShot);

  // Clip table. Groups are held, not copied: the table is rebuilt from the scene groups given to
  // SetSceneAudio followed by the registered groups, the first entry with an id winning. A group
  // added by several callers stays registered until each of them has removed it, and withdrawing
  // it keeps the ids that other groups still bring.
  void SetSceneAudio(const std::vector<ClipGroupPtr>& groups);
  void AddSceneAudio(const std::vector<ClipGroupPtr>& groups);
  void RemoveSceneAudio(const std::vector<ClipGroupPtr>& groups);

  // The first 3D voice with the id, else (unless checkOnly3D) the first 2D voice, else null.
  AudioHolder* FindAudioSource(const SoundId& id, bool checkOnly3D) const;
  // Every voice in use that is not fading takes its target volume.
  void OnVolumeChanged(float value);
  // Stops the voice with the id, skipping one of its waiting delayed starts.
  void StopAudioSource(const SoundId& id);
  // Drops every waiting delayed start, stops every voice and clears isPlaying.
  void StopAllSounds();
  // Stops every voice (fading out the sounding ones where the request says) and clears isPlaying.
  void FadeOutSounds();

 protected:
  void OnDestroy() override;

 private:
  AudioHolder& Get2DAudioSource();
  AudioHolderPtr MakeHolder(engine::audio::AudioSource* source);
  const ClipInfoPtr* Lookup(const std::string& clipId) const;
  // Plays the prepared voice now or after its request's delay.
  void PlayOrDelay(AudioHolder& holder, bool playOneShot);
  engine::Routine PlayDelay(std::weak_ptr<AudioHolder> holder, bool playOneShot);
  void RebuildTable();

  std::vector<ClipGroupPtr> sceneGroups_;
  // A registered group and how many callers added it; in first-registration order.
  struct Registration {
    ClipGroupPtr group;
    int count = 0;
  };
  std::vector<Registration> registeredGroups_;
};

class SFXManager final : public OrvanAudioManager {
 public:
  AudioType audioType() const override { return AudioType::SFX; }
};

class AmbienceManager final : public OrvanAudioManager {
 public:
  AudioType audioType() const override { return AudioType::Ambience; }
};

// Music tracks replace each other: everything the channel plays fades out before a new sound.
class MusicManager final : public OrvanAudioManager {
 public:
  AudioType audioType() const override { return AudioType::Music; }
  void PlaySFX(const AudioInfo& info, SoundId& id, bool playOneShot) override;
  void Play3DSFX(engine::audio::AudioSource* source, const AudioInfo& info, SoundId& id, bool playOneShot) override;
};

class DialogueManager final : public OrvanAudioManager {
 public:
  AudioType audioType() const override { return AudioType::Dialogue; }
};

}  // namespace orvan
