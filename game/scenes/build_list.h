#pragma once
// The game's scenes and their build order. Build index 0 is the persistent scene, build index 1
// the first additive scene (the privacy gate).
#include <string>
#include <vector>

#include "toolkit/interface/scenes/scene_so.h"

namespace engine {
class World;
}

namespace zorp {

// Reads the scene assets from <dataFolder>/scenes/scenes.json and registers the build list with
// `world`.
void InstallScenes(engine::World& world, const std::string& dataFolder);

}  // namespace zorp
