/*
 * Resolves clip ids to shared entries and plays them on voices, which are pooled for 2D and found
 * by id for 3D. A play picks a voice, resets it, looks the clip up, fills the voice and hands it
 * to PlayOrDelay, which starts it at once or through the PlayDelay routine. Changes to the scene
 * or registered groups end in RebuildTable. Voices are held by shared pointer, so references to
 * them stay good while the lists grow.
 */
#include "toolkit/interface/audio/orvan_audio_manager.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace orvan {

using engine::audio::AudioSource;

void OrvanAudioManager::SetSceneAudio(const std::vector<ClipGroupPtr>& groups) {
  // Only the scene groups are replaced; registered groups stay and are added again by the rebuild.
  sceneGroups_ = groups;
  RebuildTable();
}

void OrvanAudioManager::AddSceneAudio(const std::vector<ClipGroupPtr>& groups) {
  for (const ClipGroupPtr& group : groups) {
    if (!group) continue;
    auto it = std::find_if(registeredGroups_.begin(), registeredGroups_.end(),
                           [&](const Registration& r) { return r.group == group; });
    if (it == registeredGroups_.end()) registeredGroups_.push_back({group, 1});
    else ++it->count;
  }
  RebuildTable();
}

void OrvanAudioManager::RemoveSceneAudio(const std::vector<ClipGroupPtr>& groups) {
  for (const ClipGroupPtr& group : groups) {
    // A null or unregistered group matches nothing here, as AddSceneAudio stores no null. With two
    // callers the count goes 2, 1, 0, and only the second removal erases the group.
    auto it = std::find_if(registeredGroups_.begin(), registeredGroups_.end(),
                           [&](const Registration& r) { return r.group == group; });
    if (it != registeredGroups_.end() && --it->count == 0) registeredGroups_.erase(it);
  }
  RebuildTable();
}

void OrvanAudioManager::RebuildTable() {
  clipDictionary.clear();
  auto add = [this](const ClipGroupPtr& group) {
    if (!group) return;
    for (const ClipInfoPtr& entry : group->clips) {
      // emplace leaves an existing id alone, which is what makes the first entry win; assigning
      // would let the last one win.
      if (entry) clipDictionary.emplace(entry->clipID, entry);
    }
  };
  for (const ClipGroupPtr& group : sceneGroups_) add(group);
  for (const Registration& registration : registeredGroups_) add(registration.group);
}

// The pointer leads into clipDictionary, so it is good only until the next RebuildTable; the play
// methods use it at once.
const ClipInfoPtr* OrvanAudioManager::Lookup(const std::string& clipId) const {
  auto it = clipDictionary.find(clipId);
  if (it != clipDictionary.end()) return &it->second;
  engine::Log::Error("No Clip found for: " + clipId);
  return nullptr;
}

AudioHolderPtr OrvanAudioManager::MakeHolder(AudioSource* source) {
  return std::make_shared<AudioHolder>(audioType(), source, SoundId::New(engine::Random::Shared()));
}

AudioHolder& OrvanAudioManager::Get2DAudioSource() {
  // A new voice is made only when every pooled one is in use.
  for (const AudioHolderPtr& holder : audioHolders2D) {
    if (!holder->inUse()) return *holder;
  }
  engine::GameObject* copy = audioSourceInstance ? world().Instantiate(audioSourceInstance, &transform())
                                                 : engine::GameObject::Create("Voice", &transform());
  AudioSource* source = copy->GetComponent<AudioSource>();
  if (source == nullptr) source = copy->AddComponent<AudioSource>();
  audioHolders2D.push_back(MakeHolder(source));
  return *audioHolders2D.back();
}

void OrvanAudioManager::PlaySFX(const AudioInfo& info, SoundId& id, bool playOneShot) {
  AudioHolder& holder = Get2DAudioSource();
  holder.Reset();
  const ClipInfoPtr* entry = Lookup(info.clipID);
  if (entry == nullptr) {
    id = SoundId{};
    return;
  }
  holder.SetAudio(*entry, info);
  holder.is2D = true;
  id = holder.instanceID;
  isPlaying = true;
  PlayOrDelay(holder, playOneShot);
}

void OrvanAudioManager::Play3DSFX(AudioSource* source, const AudioInfo& info, SoundId& id, bool playOneShot) {
  // A voice found by id keeps the source it was made with; the source argument counts only when a
  // new voice is made.
  AudioHolder* holder = nullptr;
  for (const AudioHolderPtr& candidate : audioHolders3D) {
    if (candidate->instanceID == id) {
      holder = candidate.get();
      break;
    }
  }
  if (holder == nullptr) {
    audioHolders3D.push_back(MakeHolder(source));
    holder = audioHolders3D.back().get();
  }
  holder->Reset();
  const ClipInfoPtr* entry = Lookup(info.clipID);
  if (entry == nullptr) {
    id = SoundId{};
    return;
  }
  isPlaying = true;
  holder->SetAudio(*entry, info);
  holder->is2D = false;
  id = holder->instanceID;
  PlayOrDelay(*holder, playOneShot);
}

void OrvanAudioManager::PlayOrDelay(AudioHolder& holder, bool playOneShot) {
  if (holder.audioInfo.delay > 0.0f) {
    // The routine gets a weak pointer, so a waiting start does not keep the voice alive.
    StartRoutine(PlayDelay(holder.weak_from_this(), playOneShot));
  } else if (playOneShot) {
    holder.PlayOneShot();
  } else {
    holder.Play();
  }
}

engine::Routine OrvanAudioManager::PlayDelay(std::weak_ptr<AudioHolder> weak, bool playOneShot) {
  float delay = 0.0f;
  if (auto holder = weak.lock()) {
    holder->delayedPlay = true;
    ++holder->delayedPlays;
    // Copied out because the voice is not held during the wait.
    delay = holder->audioInfo.delay;
  }
  co_await engine::WaitForSeconds(delay);
  auto holder = weak.lock();
  if (!holder) co_return;
  --holder->delayedPlays;
  // A cancel is used up by the first start to wake. With two starts waiting and delayCancels at 1,
  // the first to wake lowers the counts to 1 and 0 and leaves delayedPlay set; the second then
  // plays.
  if (holder->delayCancels <= 0) {
    if (playOneShot) {
      holder->PlayOneShot();
    } else {
      holder->Play();
    }
    holder->delayedPlay = false;
    co_return;
  }
  --holder->delayCancels;
  // The skipped start frees the voice once no other start waits, so the pool can pick it again.
  if (holder->delayedPlays <= 0) holder->delayedPlay = false;
}

AudioHolder* OrvanAudioManager::FindAudioSource(const SoundId& id, bool checkOnly3D) const {
  for (const AudioHolderPtr& holder : audioHolders3D) {
    if (holder->instanceID == id) return holder.get();
  }
  if (checkOnly3D) return nullptr;
  for (const AudioHolderPtr& holder : audioHolders2D) {
    if (holder->instanceID == id) return holder.get();
  }
  return nullptr;
}

void OrvanAudioManager::OnVolumeChanged(float /*value*/) {
  // Each voice reads its own channel's current volume through targetVolume.
  for (const auto* list : {&audioHolders3D, &audioHolders2D}) {
    for (const AudioHolderPtr& holder : *list) {
      if (holder->inUse() && holder->source && !holder->fadingVolume) holder->source->SetVolume(holder->targetVolume());
    }
  }
}

void OrvanAudioManager::StopAudioSource(const SoundId& id) {
  AudioHolder* holder = FindAudioSource(id, false);
  if (holder == nullptr) return;
  // Stop acts on the voice as it is now; the cancel is what makes a waiting PlayDelay skip its
  // start.
  holder->CancelDelay();
  holder->Stop();
}

void OrvanAudioManager::StopAllSounds() {
  StopAllRoutines();
  // The dropped starts never wake, so their voices are freed here instead of waiting for ever.
  for (const auto* list : {&audioHolders3D, &audioHolders2D}) {
    for (const AudioHolderPtr& holder : *list) {
      holder->delayedPlay = false;
      holder->delayedPlays = 0;
      // A leftover cancel would make the voice skip its next delayed start.
      holder->delayCancels = 0;
    }
  }
  FadeOutSounds();
}

void OrvanAudioManager::FadeOutSounds() {
  for (const AudioHolderPtr& holder : audioHolders3D) holder->Stop();
  for (const AudioHolderPtr& holder : audioHolders2D) holder->Stop();
  isPlaying = false;
}

void OrvanAudioManager::OnDestroy() {
  // RebuildTable lets no null entry in, so none is checked for here.
  for (const auto& [id, entry] : clipDictionary) entry->ReleaseLoads();
}

void MusicManager::PlaySFX(const AudioInfo& info, SoundId& id, bool playOneShot) {
  // Runs before the lookup, so an unknown clip id still ends the current music and leaves
  // isPlaying false; a known one sets it again.
  FadeOutSounds();
  OrvanAudioManager::PlaySFX(info, id, playOneShot);
}

void MusicManager::Play3DSFX(AudioSource* source, const AudioInfo& info, SoundId& id, bool playOneShot) {
  FadeOutSounds();
  OrvanAudioManager::Play3DSFX(source, info, id, playOneShot);
}

}  // namespace orvan
