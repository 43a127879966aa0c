/*
 * Reads clip groups from JSON and loads clips by key on request. Load passes a file's text to
 * FromJson, which checks the outline and hands each entry to ReadEntry; a bad outline rejects the
 * group, while a bad entry throws and is logged and skipped. An entry that loads by key stores
 * only the key of its main clip, and LoadClipByKey later asks the current audio system's library
 * for it. Each entry owns its load handles and releases them when it is destroyed or the library
 * changes.
 */
#include "toolkit/interface/audio/clip_info.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/json.h"

namespace orvan {
namespace {

using json = engine::json::Json;

bool ReadAudioType(const json& value, AudioType& out) {
  if (!value.is_string()) return false;
  for (AudioType type : kAudioTypes) {
    // The match is exact, case included: "Music" is accepted, "music" is not. On failure out keeps
    // its value.
    if (value.get<std::string>() == AudioTypeName(type)) {
      out = type;
      return true;
    }
  }
  return false;
}

// A missing key gives the fallback, but a key that is present with a non-number or a non-finite
// value throws, which drops the entry.
float ReadNumber(const json& entry, const char* key, float fallback) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) throw std::invalid_argument(std::string(key) + " is not a number");
  return it->get<float>();
}

// Loads the clip during the read and turns a failure into an exception, so the entry is dropped
// with the library's message in the log.
engine::audio::ClipPtr ResolveClip(const json& key, const engine::audio::ClipLibrary& library) {
  if (!key.is_string()) throw std::invalid_argument("a clip key is not text");
  engine::audio::ClipLoadResult result = library.LoadNow(key.get<std::string>());
  if (!result.clip) throw std::invalid_argument(result.error);
  return result.clip;
}

ClipInfoPtr ReadEntry(const json& entry, const std::string& group, const engine::audio::ClipLibrary& library) {
  if (!entry.is_object()) throw std::invalid_argument("an entry is not an object");
  auto info = std::make_shared<ClipInfo>();
  auto id = entry.find("clipID");
  if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) throw std::invalid_argument("clipID is missing");
  info->clipID = id->get<std::string>();
  engine::json::ReadMember(entry, "loadsByKey", info->loadsByKey, "Clip group " + group);
  info->volume = ReadNumber(entry, "volume", 1.0f);
  engine::json::ReadMember(entry, "randomisePitch", info->randomisePitch, "Clip group " + group);
  if (auto range = entry.find("pitchRange"); range != entry.end()) {
    if (!range->is_array() || range->size() != 2 || !(*range)[0].is_number() || !(*range)[1].is_number())
      throw std::invalid_argument("pitchRange is not two numbers");
    info->pitchRange = engine::Vector2((*range)[0].get<float>(), (*range)[1].get<float>());
  }
  // A keyed entry must name its reference, whereas an entry without loadsByKey may leave out its
  // clip.
  if (info->loadsByKey) {
    auto reference = entry.find("clipReference");
    if (reference == entry.end() || !reference->is_string()) throw std::invalid_argument("clipReference is missing");
    info->clipReference = reference->get<std::string>();
  } else if (auto clip = entry.find("clip"); clip != entry.end()) {
    info->clip = ResolveClip(*clip, library);
  }
  if (auto clips = entry.find("randomClips"); clips != entry.end()) {
    if (!clips->is_array()) throw std::invalid_argument("randomClips is not an array");
    // One clip that fails to load here drops the whole entry, not just this alternative.
    for (const json& key : *clips) info->randomClips.push_back(ResolveClip(key, library));
  }
  return info;
}

}  // namespace

const char* AudioTypeName(AudioType type) {
  switch (type) {
    case AudioType::SFX: return "SFX";
    case AudioType::Ambience: return "Ambience";
    case AudioType::Music: return "Music";
    case AudioType::Dialogue: return "Dialogue";
  }
  return "?";
}

ClipInfo::~ClipInfo() { ReleaseLoads(); }

void ClipInfo::LoadClipByKey(LoadCallback callback) {
  engine::audio::AudioSystem& system = engine::audio::AudioSystem::Current();
  engine::audio::ClipLibrary& library = system.clips();
  // Handles belong to the library that issued them, so a change of library first releases the old
  // ones and clears the loaded flag.
  if (library_.lock().get() != &library) {
    ReleaseLoads();
    library_ = system.weakClips();
  }
  // Released handles never call back, so the entry's destructor ends every pending load.
  handles_.push_back(library.Load(clipReference, [this, callback = std::move(callback)](
                                                     const engine::audio::ClipLoadResult& result) {
    // A failed load is silent: the callback does not run, and the clip and the flag stay as they
    // were.
    if (!result.clip) return;
    // The flag and the clip are set before the callback, which may use the clip at once.
    audioLoaded_ = true;
    clip = result.clip;
    if (callback) callback();
  }));
}

// If the library is already gone, the handles are simply dropped. The flag is cleared but the clip
// pointer is kept.
void ClipInfo::ReleaseLoads() {
  if (auto library = library_.lock()) {
    for (const auto& handle : handles_) library->Release(handle);
  }
  handles_.clear();
  audioLoaded_ = false;
}

std::shared_ptr<ClipGroup> ClipGroup::FromJson(const std::string& text, const std::string& name,
                                               const engine::audio::ClipLibrary& library) {
  json root;
  AudioType type = AudioType::SFX;
  // The order matters: the root must be known to be an object before its keys are looked up.
  if (!engine::json::Parse(text, root) || !root.is_object() || !root.contains("audioType") || !ReadAudioType(root["audioType"], type) ||
      !root.contains("clips") || !root["clips"].is_array()) {
    engine::Log::Error("Clip group " + name + ": needs an audioType and a clips array");
    return nullptr;
  }
  auto group = std::make_shared<ClipGroup>();
  group->name = name;
  group->audioType = type;
  for (const json& entry : root["clips"]) {
    // The try sits inside the loop so that a bad entry costs only itself; a group whose entries
    // all fail is still returned, with no clips.
    try {
      group->clips.push_back(ReadEntry(entry, name, library));
    } catch (const std::exception& bad) {
      engine::Log::Error("Clip group " + name + ": entry skipped: " + bad.what());
    }
  }
  return group;
}

std::shared_ptr<ClipGroup> ClipGroup::Load(const std::string& path, const engine::audio::ClipLibrary& library) {
  std::ifstream file(path);
  if (!file) {
    engine::Log::Error("Clip group " + path + ": cannot be read");
    return nullptr;
  }
  std::stringstream text;
  text << file.rdbuf();
  // The path doubles as the group's name, so messages about its entries show which file they came
  // from.
  return FromJson(text.str(), path, library);
}

}  // namespace orvan
