#pragma once
// Companions of a sound component: they change which clip it plays next (a shuffled bag, a
// numbered sequence), whether it is active at all (a chance), where it sounds (stereo pan), or
// stop a whole channel.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "toolkit/interface/audio/audio_types.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"

namespace orvan {

// Plays every id of audioIDs once per round, in a new random order each round.
class RandomiseSFX : public engine::Component {
 public:
  engine::Ref<OrvanAudioBehaviour> orvanAudioBehaviour;  // its own object's when not set
  std::vector<std::string> audioIDs;
  std::vector<std::string> audioIDList;                  // what is left of this round

 protected:
  void Start() override;

 private:
  void TakeNext();
};

// Plays audioID + "0", + "1", ... up to numberOfAudios - 1, then from 0 again.
class IncreaseSFXIndex : public engine::Component {
 public:
  engine::Ref<OrvanAudioBehaviour> orvanAudioBehaviour;  // its own object's when not set
  std::string audioID;
  int numberOfAudios = 1;
  bool autoResetIndex = false;
  int autoResetIndexDelay = 0;  // seconds without a play before the sequence restarts
  int currentIndex = 0;

 protected:
  void Start() override;

 private:
  void SetClipId();
  void Advance();
};

// Leaves its sound component enabled with the given chance, decided once at the first frame.
class ProbabilitySFXPlaying : public engine::Component {
 public:
  engine::Ref<OrvanAudioBehaviour> orvanAudioBehaviour;
  float percentageProbability = 100.0f;

 protected:
  void Start() override;
};

// Pans its own object's sound component after every play (-1 left to 1 right).
class OrvanStereoPanEffect : public engine::Component {
 public:
  float panValue = 0.0f;

 protected:
  void Awake() override;

 private:
  engine::Ref<OrvanAudioBehaviour> AudioBehaviour;
};

// Stops every sound of a channel, at the first frame or when told.
class StopSFX : public engine::Component {
 public:
  AudioType audioType = AudioType::SFX;
  bool stopOnStart = false;
  void StopAudio() const;

 protected:
  void Start() override;
};

}  // namespace orvan
