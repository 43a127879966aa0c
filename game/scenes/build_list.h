#pragma once
// The game's scenes and their build order. Build index 0 is the persistent scene, build index 1
// the first additive scene (the privacy gate).
#include <string>
#include <vector>

#include "platform/engine/scene_manager.h"
#include "toolkit/interface/scenes/scene_so.h"

namespace engine {
class World;
}

namespace zorp {

// The build list: each scene's name and builder, with the scene assets read from
// <dataFolder>/scenes/scenes.json.
std::vector<engine::SceneBuildEntry> BuildList(const std::string& dataFolder);
// Registers the build list and the match's network templates with `world`.
void InstallScenes(engine::World& world, const std::string& dataFolder);

}  // namespace zorp
