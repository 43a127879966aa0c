/*
 * Offers static calls for sound and routes them to the manager of the channel concerned. The live
 * component is kept in instance: Awake sets it, collects the managers and fills their clip tables,
 * and the static calls look it up each time. A channel has a current, a last applied and a wanted
 * volume plus a switch, and ChannelOf bundles pointers to these so that the volume and switch code
 * is written once. Update copies wanted to current while the switch is on and passes noticeable
 * changes to the voices. A change of the active scene rebuilds the clip tables.
 */
#include "toolkit/interface/audio/orvan_sfx.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"

namespace orvan {
namespace {

// Held per world, so each world has its own service and its own listeners.
engine::WorldLocal<engine::Ref<OrvanSFX>> instance;
engine::WorldLocal<OnAudioSettingsChanged> sfxChanged;
engine::WorldLocal<OnAudioSettingsChanged> musicChanged;
engine::WorldLocal<OnAudioSettingsChanged> ambienceChanged;

// The live service, or null (with a warning) when the world has none.
OrvanSFX* Service() {
  OrvanSFX* service = instance.Get().Get();
  if (service == nullptr) engine::Log::Warning("OrvanSFX: no audio service");
  return service;
}

}  // namespace

const std::vector<ClipGroupPtr>& OrvanSceneAudio::GetClipGroup(AudioType type) const {
  switch (type) {
    case AudioType::SFX: return sfxClips;
    case AudioType::Ambience: return ambienceClips;
    case AudioType::Music: return musicClips;
    case AudioType::Dialogue: return dialogueClips;
  }
  throw std::out_of_range("OrvanSceneAudio: no clip groups for this audio type");
}

engine::Ref<OrvanSFX> OrvanSFX::Instance() { return instance.Get(); }
OnAudioSettingsChanged& OrvanSFX::sfxToggleChanged() { return sfxChanged.Get(); }
OnAudioSettingsChanged& OrvanSFX::musicToggleChanged() { return musicChanged.Get(); }
OnAudioSettingsChanged& OrvanSFX::ambienceToggleChanged() { return ambienceChanged.Get(); }

// --- Life ---

void OrvanSFX::Awake() {
  // A second service in the same world destroys its object and leaves the first one's state
  // untouched.
  if (instance.Get()) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  gameObject().SetParent(nullptr);
  // OnEnable subscribes only the component that instance names, so this has to be set by then.
  instance = engine::Ref<OrvanSFX>(this);
  world().scenes().DontDestroyOnLoad(gameObject());
  for (OrvanAudioManager* manager : GetComponentsInChildren<OrvanAudioManager>(false)) {
    manager->SetSceneAudio(PersistentGroups(manager->audioType()));
    // If two children serve the same channel, the later one takes the place in the map.
    audios[manager->audioType()] = engine::Ref<OrvanAudioManager>(manager);
  }
  // Applied and wanted volumes start equal to the current one, so there is no change to push at
  // first, and a wanted volume set before Awake is overwritten.
  deltaSfxVolume = targetSfxVolume = sfxVolume;
  deltaMusicVolume = targetMusicVolume = musicVolume;
  deltaAmbienceVolume = targetAmbienceVolume = ambienceVolume;
  deltaDialogueVolume = targetDialogueVolume = dialogueVolume;
  // ChangeAudioVolume indexes this by the numeric value of AudioType, so the order here has to
  // follow the enum.
  defaultVolume = {sfxVolume, ambienceVolume, musicVolume, dialogueVolume};
  RebuildFromLoadedScenes();
}

void OrvanSFX::OnEnable() {
  // The first test keeps a re-enabled service from subscribing twice; the second keeps out a
  // duplicate that Awake has turned away.
  if (sceneChangedSubscription_ != 0 || instance.Get().Get() != this) return;
  sceneChangedSubscription_ =
      world().scenes().activeSceneChanged.Subscribe(this, [this](engine::Scene*, engine::Scene*) { RebuildFromLoadedScenes(); });
}

void OrvanSFX::OnDestroy() {
  if (sceneChangedSubscription_ != 0) world().scenes().activeSceneChanged.Unsubscribe(sceneChangedSubscription_);
  sceneChangedSubscription_ = 0;
}

const std::vector<ClipGroupPtr>& OrvanSFX::PersistentGroups(AudioType type) const {
  switch (type) {
    case AudioType::SFX: return persistentSfxClips;
    case AudioType::Ambience: return persistentAmbienceClips;
    case AudioType::Music: return persistentMusicClips;
    case AudioType::Dialogue: return persistentDialogueClips;
  }
  throw std::out_of_range("OrvanSFX: no persistent clip groups for this audio type");
}

void OrvanSFX::RebuildFromLoadedScenes() {
  const OrvanSceneAudio* sceneAudio = world().FindFirstObjectByType<OrvanSceneAudio>();
  // Without scene audio the tables stay as they were, including any groups of an earlier scene.
  if (sceneAudio == nullptr) return;
  for (auto& [type, manager] : audios) {
    if (!manager) continue;
    std::vector<ClipGroupPtr> groups = sceneAudio->GetClipGroup(type);
    const std::vector<ClipGroupPtr>& persistent = PersistentGroups(type);
    // Persistent groups go last because the first entry with an id wins: a scene's "click" hides a
    // persistent "click". The list is a copy, so the scene component is not changed.
    groups.insert(groups.end(), persistent.begin(), persistent.end());
    manager->SetSceneAudio(groups);
  }
}

OrvanAudioManager& OrvanSFX::Manager(AudioType type) const {
  // at throws std::out_of_range for a channel that never got a manager; the check below throws the
  // same type for one that has gone since.
  const engine::Ref<OrvanAudioManager>& manager = audios.at(type);
  if (!manager) throw std::out_of_range(std::string("OrvanSFX: the manager of ") + AudioTypeName(type) + " is gone");
  return *manager;
}

// --- Volumes ---

OrvanSFX::Channel OrvanSFX::ChannelOf(AudioType type) {
  switch (type) {
    case AudioType::SFX: return {&sfxVolume, &deltaSfxVolume, &targetSfxVolume, &canPlaySFX};
    case AudioType::Ambience: return {&ambienceVolume, &deltaAmbienceVolume, &targetAmbienceVolume, &canPlayAmbience};
    case AudioType::Music: return {&musicVolume, &deltaMusicVolume, &targetMusicVolume, &canPlayMusic};
    case AudioType::Dialogue: return {&dialogueVolume, &deltaDialogueVolume, &targetDialogueVolume, &canPlayDialogue};
  }
  throw std::out_of_range("OrvanSFX: unknown audio type");
}

void OrvanSFX::Update() {
  for (AudioType type : {AudioType::Ambience, AudioType::Music, AudioType::SFX, AudioType::Dialogue}) ApplyVolume(type);
}

void OrvanSFX::ApplyVolume(AudioType type) {
  const Channel channel = ChannelOf(type);
  if (*channel.canPlay) *channel.volume = *channel.target;
  // The applied volume moves only past this test, so small steps add up: from 0.5, a volume of
  // 0.505 is skipped, but 0.512 is then 0.012 away and goes through.
  if (std::abs(*channel.applied - *channel.volume) <= volumeTolerance) return;
  // Switched off, the channel records its volume as applied without telling the voices.
  if (*channel.canPlay) Manager(type).OnVolumeChanged(*channel.volume);
  *channel.applied = *channel.volume;
}

float OrvanSFX::GetVolume(AudioType type) {
  OrvanSFX* service = instance.Get().Get();
  // Reads instance directly instead of through Service, so asking without a service logs no
  // warning.
  if (service == nullptr) return 0.5f;
  switch (type) {
    case AudioType::SFX: return service->sfxVolume;
    case AudioType::Ambience: return service->ambienceVolume;
    case AudioType::Music: return service->musicVolume;
    case AudioType::Dialogue: return service->dialogueVolume;
  }
  return 0.5f;
}

bool OrvanSFX::GetAudioEnabled(AudioType type) {
  OrvanSFX* service = instance.Get().Get();
  if (service == nullptr) return true;
  switch (type) {
    case AudioType::SFX: return service->canPlaySFX;
    case AudioType::Ambience: return service->canPlayAmbience;
    case AudioType::Music: return service->canPlayMusic;
    // canPlayDialogue is not consulted here; the sound components ask for the SFX switch instead.
    case AudioType::Dialogue: return true;
  }
  return true;
}

void OrvanSFX::ChangeAudioVolume(AudioType type, float duration) {
  if (OrvanSFX* service = Service()) ChangeAudioVolume(type, service->defaultVolume.at(static_cast<size_t>(type)), duration);
}

void OrvanSFX::ChangeAudioVolume(AudioType type, float target, float duration) {
  OrvanSFX* service = Service();
  if (service == nullptr) return;
  auto running = service->volumeRoutines.find(type);
  // Left running, the old transition would write the same volume and, on ending, erase the new
  // one's handle.
  if (running != service->volumeRoutines.end()) service->StopRoutine(running->second);
  service->volumeRoutines[type] = service->StartRoutine(service->VolumeTransition(type, target, duration));
}

engine::Routine OrvanSFX::VolumeTransition(AudioType type, float target, float duration) {
  float* volume = ChannelOf(type).volume;
  const float start = *volume;
  float elapsed = 0.0f;
  // The body runs at least once, so even a zero duration waits a frame before the erase below, by
  // which time ChangeAudioVolume has stored the handle.
  do {
    elapsed += engine::Time::deltaTime();
    // From 0.5 to 1.0 over 2 seconds, 0.5 seconds in gives a progress of 0.25 and a volume of
    // 0.625. A zero duration goes straight to 1 and avoids the division.
    const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    *volume = start + (target - start) * progress;
    co_await engine::NextFrame();
  } while (elapsed < duration);
  *volume = target;
  volumeRoutines.erase(type);
}

// --- Switches ---

void OrvanSFX::Toggle(AudioType type, bool isOn, OnAudioSettingsChanged& changed, std::vector<AudioType> reapply) {
  // Switching off sets the volume to 0, and the next ApplyVolume records that as applied.
  // Switching on later therefore starts from 0, and the following Update brings in the wanted
  // volume. Switched back before any Update, the applied volume is still the old one and returns
  // at once.
  const Channel channel = ChannelOf(type);
  *channel.canPlay = isOn;
  // Listeners find the switch already changed but the volume not yet.
  if (changed.HasSubscribers()) changed.Invoke(isOn);
  *channel.volume = isOn ? *channel.applied : 0.0f;
  for (AudioType other : reapply) Manager(other).OnVolumeChanged(*channel.volume);
}

void OrvanSFX::SFXToggleChanged(bool isOn) {
  // Dialogue is gated by the SFX switch, so its voices are told to take their volume again too.
  Toggle(AudioType::SFX, isOn, sfxToggleChanged(), {AudioType::SFX, AudioType::Dialogue});
}
void OrvanSFX::MusicToggleChanged(bool isOn) { Toggle(AudioType::Music, isOn, musicToggleChanged(), {AudioType::Music}); }
void OrvanSFX::AmbienceToggleChanged(bool isOn) {
  Toggle(AudioType::Ambience, isOn, ambienceToggleChanged(), {AudioType::Ambience});
}

// --- Playing ---

void OrvanSFX::Play2DSFX(const AudioInfo& info, bool playOneShot, SoundId& id) {
  // The channel comes from the request, so dialogue is played through here as well.
  if (OrvanSFX* service = Service()) service->Manager(info.audioType).PlaySFX(info, id, playOneShot);
}

void OrvanSFX::Play2DAmbience(const AudioInfo& info, SoundId& id) {
  OrvanSFX* service = Service();
  if (service == nullptr || !service->canPlayAmbience) {
    id = SoundId{};
    return;
  }
  service->Manager(AudioType::Ambience).PlaySFX(info, id, false);
}

void OrvanSFX::Play2DMusic(const AudioInfo& info, SoundId& id) {
  OrvanSFX* service = Service();
  if (service == nullptr || !service->canPlayMusic) return;
  service->Manager(AudioType::Music).PlaySFX(info, id, false);
}

void OrvanSFX::Play3DSFX(engine::audio::AudioSource* source, const AudioInfo& info, bool playOneShot, SoundId& id) {
  if (OrvanSFX* service = Service()) service->Manager(info.audioType).Play3DSFX(source, info, id, playOneShot);
}

void OrvanSFX::Play3DAmbience(engine::audio::AudioSource* source, const AudioInfo& info, SoundId& id) {
  if (OrvanSFX* service = Service()) service->Manager(AudioType::Ambience).Play3DSFX(source, info, id, false);
}

void OrvanSFX::Play3DMusic(engine::audio::AudioSource* source, const AudioInfo& info, SoundId& id) {
  OrvanSFX* service = Service();
  // Unlike Play2DMusic, a refused play clears the id, so it no longer finds the caller's earlier
  // voice.
  if (service == nullptr || !service->canPlayMusic) {
    id = SoundId{};
    return;
  }
  service->Manager(AudioType::Music).Play3DSFX(source, info, id, false);
}

// --- Voices and channels ---

AudioHolder* OrvanSFX::GetAudioHolder(const SoundId& id, AudioType type) {
  OrvanSFX* service = Service();
  return service != nullptr ? service->Manager(type).FindAudioSource(id, false) : nullptr;
}

void OrvanSFX::StopAudioHolder(const SoundId& id, AudioType type) {
  if (OrvanSFX* service = Service()) service->Manager(type).StopAudioSource(id);
}

void OrvanSFX::StopAudio(AudioType type) {
  if (OrvanSFX* service = Service()) service->Manager(type).StopAllSounds();
}

void OrvanSFX::AddSceneAudio(const std::vector<ClipGroupPtr>& groups) {
  OrvanSFX* service = Service();
  if (service == nullptr) return;
  for (const ClipGroupPtr& group : groups) {
    // One list may mix channels, so each group goes alone to the manager of its own channel, which
    // rebuilds its table for every group passed.
    if (group) service->Manager(group->audioType).AddSceneAudio({group});
  }
}

void OrvanSFX::RemoveSceneAudio(const std::vector<ClipGroupPtr>& groups) {
  OrvanSFX* service = Service();
  if (service == nullptr) return;
  for (const ClipGroupPtr& group : groups) {
    if (group) service->Manager(group->audioType).RemoveSceneAudio({group});
  }
}

bool OrvanSFX::IsPlayingMusic() {
  OrvanSFX* service = instance.Get().Get();
  return service != nullptr && service->Manager(AudioType::Music).isPlaying;
}

}  // namespace orvan
