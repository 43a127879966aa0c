#pragma once
// Reads the program's scene assets from JSON:
//   [ { "sceneName": "Persistent", "requiredScenes": [], "addSceneAudio": false, "clipGroups": [] },
//     { "sceneName": "MainMenu", "requiredScenes": ["Backdrop"] } ]
// Required scenes name other entries. The text is untrusted: an unreadable file gives no assets,
// a bad entry or an unknown required name is skipped, a member of the wrong type keeps its
// default; each is logged as an error.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/interface/scenes/scene_so.h"

namespace orvan {

class SceneCatalogue {
 public:
  // Resolves a clip-group name of an entry to the group (may be null for none).
  using ClipGroupResolver = std::function<ClipGroupPtr(const std::string& name)>;

  // `source` names the text in errors (Load passes the file's path).
  static std::vector<SceneSOPtr> FromJson(const std::string& text, const ClipGroupResolver& clipGroups = {},
                                          const std::string& source = "Scene catalogue");
  static std::vector<SceneSOPtr> Load(const std::string& path, const ClipGroupResolver& clipGroups = {});
  static SceneSOPtr Find(const std::vector<SceneSOPtr>& scenes, const std::string& name);
};

}  // namespace orvan
