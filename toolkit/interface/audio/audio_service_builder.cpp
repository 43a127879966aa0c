/*
 * Assembles the audio service's object tree and loads the clip groups it can be given. Loading
 * turns per-channel files into a list of groups; creation sorts such a list into the service's
 * channel lists by each group's own audioType, not by its position.
 */
#include "toolkit/interface/audio/audio_service_builder.h"

#include "platform/engine/game_object.h"
#include "toolkit/interface/audio/orvan_audio_manager.h"

namespace orvan {

OrvanSFX& CreateAudioService(const std::vector<ClipGroupPtr>& persistentGroups) {
  engine::GameObject* root = engine::GameObject::Create("OrvanSFX");
  // Must come before the components are added: on an active object they would wake inside
  // AddComponent, before the clip lists below are filled.
  root->SetActive(false);
  engine::GameObject::Create("SFX", &root->transform())->AddComponent<SFXManager>();
  engine::GameObject::Create("Ambience", &root->transform())->AddComponent<AmbienceManager>();
  engine::GameObject::Create("Music", &root->transform())->AddComponent<MusicManager>();
  engine::GameObject::Create("Dialogue", &root->transform())->AddComponent<DialogueManager>();
  OrvanSFX* service = root->AddComponent<OrvanSFX>();
  for (const ClipGroupPtr& group : persistentGroups) {
    // Null groups are skipped; several groups of one channel are all kept, in list order.
    if (!group) continue;
    switch (group->audioType) {
      case AudioType::SFX: service->persistentSfxClips.push_back(group); break;
      case AudioType::Ambience: service->persistentAmbienceClips.push_back(group); break;
      case AudioType::Music: service->persistentMusicClips.push_back(group); break;
      case AudioType::Dialogue: service->persistentDialogueClips.push_back(group); break;
    }
  }
  root->SetActive(true);
  return *service;
}

std::vector<ClipGroupPtr> LoadPersistentClipGroups(const std::string& dataFolder, const engine::audio::ClipLibrary& clips) {
  std::vector<ClipGroupPtr> groups;
  for (const char* channel : {"sfx", "ambience", "music", "dialogue"}) {
    const std::string path = dataFolder + "/audio/clip_groups/persistent_" + channel + ".json";
    // The channel only picks the file name here; the group's type comes from the file's contents.
    if (ClipGroupPtr group = ClipGroup::Load(path, clips)) groups.push_back(group);
  }
  return groups;
}

}  // namespace orvan
