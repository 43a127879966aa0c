#pragma once
// The game's own set-up of a world, shared by the executable and the two-client test harness:
// the save key (data/config/save.json), the physics layer names (data/physics/layers.json), the network settings of
// data/config/network.json, and the build list of the game's scenes. Rendering, input and audio
// differ between a window, a headless copy and a test, so the caller installs those.
#include <filesystem>

#include "apps/zorp/network_config.h"

namespace engine {
class World;
}

namespace zorp {

// Returns the network configuration it applied.
NetworkConfig InstallGame(engine::World& world, const std::filesystem::path& dataFolder);

}  // namespace zorp
