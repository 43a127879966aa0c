#include "game/scenes/build_list.h"

#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/managers/initialise_cloud_services.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_catalogue.h"

namespace zorp {

namespace {

using orvan::SceneCatalogue;
using orvan::SceneSOPtr;
using State = Game::GameStateType;

// The persistent scene: the loading controller with the scene registry, the root game manager
// with its managers (in the start-up table's order, as far as they exist), the front-end hub.
void BuildPersistent(const std::vector<SceneSOPtr>& scenes) {
  engine::GameObject* control = engine::GameObject::Create("LoadingControl");
  control->AddComponent<orvan::LoadingControl>();
  control->AddComponent<orvan::SceneInitialisation>()->scenes = scenes;

  engine::GameObject* root = engine::GameObject::Create("GameManager");
  root->AddComponent<GameManager>();
  engine::GameObject::Create("InitialiseCloudServices", &root->transform())->AddComponent<orvan::InitialiseCloudServices>();

  auto scene = [&](const char* name) { return SceneCatalogue::Find(scenes, name); };
  Game* hub = engine::GameObject::Create("Game")->AddComponent<Game>();
  hub->sceneListeners = {scene("PrivacyGate"), scene("MainMenu"), scene("Game")};
  hub->_gameStates = {
      {State::Game, {scene("Game")}, {}},
      {State::MainMenu, {scene("MainMenu")}, {scene("Game")}},
      {State::Empty, {}, {scene("MainMenu"), scene("Game")}},
  };
}

// A screen whose content arrives with its own work: a named root keeps it visible in traces.
engine::SceneBuildEntry Placeholder(const std::string& name) {
  return {name, [name](engine::Scene&) { engine::GameObject::Create(name); }};
}

}  // namespace

void InstallScenes(engine::World& world, const std::string& dataFolder) {
  const std::vector<SceneSOPtr> scenes = SceneCatalogue::Load(dataFolder + "/scenes/scenes.json");
  world.scenes().SetBuildList({
      {"Persistent", [scenes](engine::Scene&) { BuildPersistent(scenes); }},
      Placeholder("PrivacyGate"),
      Placeholder("MainMenu"),
      Placeholder("Game"),
  });
}

}  // namespace zorp
