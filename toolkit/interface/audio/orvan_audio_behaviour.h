#pragma once
// Sound components: a scene component carries one request, plays it through the audio service
// when told (or once at start), remembers the id of its voice and announces every play.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "toolkit/interface/audio/audio_holder.h"
#include "toolkit/interface/audio/audio_types.h"

namespace orvan {

class OrvanAudioBehaviour : public engine::Component {
 public:
  AudioInfo audioInfo;
  bool playOnStart = false;
  bool playOnlyOnce = false;
  engine::Event<> onPlaySound;  // after every play that went through
  int playCount = 0;
  SoundId instanceID;

  // Plays audioInfo when enabled and its clip id is not empty.
  virtual void PlayAudio();
  // Sets the clip id and plays, when enabled and clipId is not empty.
  virtual void PlayAudioClip(const std::string& clipId);
  virtual bool is2D() const { return true; }
  virtual AudioType audioType() const = 0;

  const SoundId& GetInstanceID() const { return instanceID; }
  AudioType GetAudioType() const { return audioType(); }
  AudioHolder* GetAudioHolder() const;
  void StopAudio() const;

 protected:
  void Start() override;
  // The shared play: the once-only rule, the channel's switch, the count and the event.
  void PlayThroughService();
  // The entry point of the audio service for the component's channel (2D or 3D).
  virtual void PlayOnChannel(AudioType channel) = 0;

 private:
  engine::Routine PlayAfterFirstFrame();
};

class AudioBehaviour3D : public OrvanAudioBehaviour {
 public:
  engine::Ref<engine::audio::AudioSource> audioSource;  // where its sounds play
  bool is2D() const override { return false; }
};

class Play2DSFX : public OrvanAudioBehaviour {
 public:
  bool playOneShot = false;
  AudioType audioType() const override { return audioInfo.audioType; }

 protected:
  void PlayOnChannel(AudioType channel) override;
};

class Play3DSFX : public AudioBehaviour3D {
 public:
  bool playOneShot = true;
  AudioType audioType() const override { return audioInfo.audioType; }

 protected:
  void PlayOnChannel(AudioType channel) override;
};

}  // namespace orvan
