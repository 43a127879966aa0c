/*
 * Steers sound components from the outside by setting their next clip id, their enabled flag or
 * their pan. The two clip pickers prepare an id at the first frame and then subscribe to
 * onPlaySound, so each play sets up the clip for the following one. The pan effect uses the same
 * event to reach the audio source, while the chance and the channel stop work without it.
 */
#include "toolkit/interface/audio/sfx_companions.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "toolkit/foundation/utility/game_tool_methods.h"
#include "toolkit/interface/audio/orvan_sfx.h"

namespace orvan {
namespace {

const char* kResetIndex = "ResetIndex";

}  // namespace

// --- RandomiseSFX ---

void RandomiseSFX::Start() {
  if (!orvanAudioBehaviour) orvanAudioBehaviour = engine::Ref<OrvanAudioBehaviour>(GetComponent<OrvanAudioBehaviour>());
  if (!orvanAudioBehaviour) return;
  if (audioIDs.empty()) {
    engine::Log::Error("RandomiseSFX has no clip ids on " + name());
    return;
  }
  TakeNext();
  orvanAudioBehaviour->onPlaySound.Subscribe(this, [this] { TakeNext(); });
}

void RandomiseSFX::TakeNext() {
  // An empty audioIDList means the round is over, so it is refilled as a copy and audioIDs stays
  // whole. Start does not get here with an empty audioIDs, which front() relies on.
  if (audioIDList.empty()) {
    audioIDList = audioIDs;
    GameToolMethods::Shuffle(audioIDList);
  }
  if (orvanAudioBehaviour) orvanAudioBehaviour->audioInfo.clipID = audioIDList.front();
  audioIDList.erase(audioIDList.begin());
}

// --- IncreaseSFXIndex ---

void IncreaseSFXIndex::Start() {
  if (!orvanAudioBehaviour) orvanAudioBehaviour = engine::Ref<OrvanAudioBehaviour>(GetComponent<OrvanAudioBehaviour>());
  if (!orvanAudioBehaviour) return;
  currentIndex = 0;
  SetClipId();
  orvanAudioBehaviour->onPlaySound.Subscribe(this, [this] { Advance(); });
}

void IncreaseSFXIndex::SetClipId() {
  if (orvanAudioBehaviour) orvanAudioBehaviour->audioInfo.clipID = audioID + std::to_string(currentIndex);
}

void IncreaseSFXIndex::Advance() {
  // With numberOfAudios 3 the index runs 0, 1, 2, 0; with 1 it stays at 0.
  currentIndex = currentIndex + 1 < numberOfAudios ? currentIndex + 1 : 0;
  if (autoResetIndex) {
    // Each play restarts the countdown; without the cancel, a timer from an earlier play would cut
    // a running sequence short.
    CancelInvoke(kResetIndex);
    Invoke(kResetIndex, static_cast<float>(autoResetIndexDelay), [this] {
      currentIndex = 0;
      SetClipId();
    });
  }
  SetClipId();
}

// --- ProbabilitySFXPlaying ---

void ProbabilitySFXPlaying::Start() {
  if (percentageProbability >= 100.0f || !orvanAudioBehaviour) return;
  const int roll = engine::Random::Shared().Range(0, 100);
  // With 25, rolls 0 to 24 leave the component enabled and higher ones disable it.
  orvanAudioBehaviour->SetEnabled(percentageProbability > static_cast<float>(roll));
}

// --- OrvanStereoPanEffect ---

void OrvanStereoPanEffect::Awake() {
  AudioBehaviour = engine::Ref<OrvanAudioBehaviour>(GetComponent<OrvanAudioBehaviour>());
  if (!AudioBehaviour) return;
  AudioBehaviour->onPlaySound.Subscribe(this, [this] {
    if (!AudioBehaviour) return;
    // The holder is looked up at each play, and a play without a holder or source is left
    // unpanned.
    AudioHolder* holder = OrvanSFX::GetAudioHolder(AudioBehaviour->GetInstanceID(), AudioBehaviour->GetAudioType());
    if (holder != nullptr && holder->source) holder->source->SetPanStereo(panValue);
  });
}

// --- StopSFX ---

void StopSFX::Start() {
  if (stopOnStart) StopAudio();
}

void StopSFX::StopAudio() const { OrvanSFX::StopAudio(audioType); }

}  // namespace orvan
