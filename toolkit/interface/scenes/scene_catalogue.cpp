/*
 * Turns a JSON array into linked scene assets in two passes: the first creates an asset for each
 * usable name, the second fills in required scenes and clip groups. Load only reads the file and
 * passes its text to FromJson, so both ways in share the same checks. A problem inside one entry
 * is logged and the rest of the array is still read.
 */
#include "toolkit/interface/scenes/scene_catalogue.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/base/log.h"
#include "platform/engine/data/json.h"

namespace orvan {

namespace {
using engine::json::Json;

std::string TextOr(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::vector<SceneSOPtr> SceneCatalogue::FromJson(const std::string& text, const ClipGroupResolver& clipGroups,
                                                 const std::string& source) {
  Json root;
  if (!engine::json::Parse(text, root) || !root.is_array()) {
    engine::Log::Error("Scene catalogue is not a JSON array");
    return {};
  }
  std::vector<SceneSOPtr> scenes;
  std::map<std::string, SceneSOPtr> byName;
  for (const auto& entry : root) {
    std::string name;
    if (entry.is_object()) engine::json::ReadMember(entry, "sceneName", name, source);
    if (name.empty() || byName.count(name)) {
      engine::Log::Error("Scene catalogue entry skipped: " + (name.empty() ? std::string("no sceneName") : "duplicate " + name));
      continue;
    }
    auto scene = std::make_shared<SceneSO>();
    scene->sceneName = name;
    engine::json::ReadMember(entry, "addSceneAudio", scene->addSceneAudio, source);
    byName[name] = scene;
    scenes.push_back(scene);
  }
  // A second pass is needed because a scene may require one listed after it: if the first entry
  // requires the second, byName holds the second only once the first pass has ended.
  for (const auto& entry : root) {
    if (!entry.is_object()) continue;
    // The empty text that TextOr gives for a missing or non-string name finds nothing here, since
    // the first pass never stores an empty name.
    SceneSOPtr scene = byName.count(TextOr(entry, "sceneName")) ? byName[TextOr(entry, "sceneName")] : nullptr;
    if (!scene) continue;
    for (const char* key : {"requiredScenes", "clipGroups"}) {
      auto list = entry.find(key);
      if (list == entry.end() || !list->is_array()) continue;
      for (const auto& item : *list) {
        const std::string ref = item.is_string() ? item.get<std::string>() : std::string();
        if (std::string(key) == "requiredScenes") {
          if (byName.count(ref)) scene->requiredScenes.push_back(byName[ref]);
          else engine::Log::Error("Scene " + scene->sceneName + " requires an unknown scene: " + ref);
        } else if (ClipGroupPtr group = clipGroups ? clipGroups(ref) : nullptr) {
          scene->clipGroups.push_back(group);
        } else {
          // Without a resolver each listed name ends up here, because calling an empty
          // std::function would throw.
          engine::Log::Error("Scene " + scene->sceneName + " names an unknown clip group: " + ref);
        }
      }
    }
  }
  return scenes;
}

std::vector<SceneSOPtr> SceneCatalogue::Load(const std::string& path, const ClipGroupResolver& clipGroups) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Scene catalogue not found: " + path);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromJson(text.str(), clipGroups, path);
}

SceneSOPtr SceneCatalogue::Find(const std::vector<SceneSOPtr>& scenes, const std::string& name) {
  for (const auto& s : scenes)
    if (s && s->sceneName == name) return s;
  return nullptr;
}

}  // namespace orvan
