#pragma once
// The game's scenes and their build order. Build index 0 is the persistent scene.
#include <string>

namespace engine {
class World;
}

namespace zorp {

// Registers the build list (and the templates the scenes use) with `world`.
void InstallScenes(engine::World& world, const std::string& dataFolder);

}  // namespace zorp
