#include "game/scenes/build_list.h"

#include "platform/engine/core.h"

namespace zorp {

void InstallScenes(engine::World& world, const std::string& /*dataFolder*/) {
  world.scenes().SetBuildList({
      {"Persistent", [](engine::Scene&) { engine::GameObject::Create("Persistent"); }},
  });
}

}  // namespace zorp
