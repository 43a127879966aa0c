#include "game/match/play/gameplay_manager.h"
#include "game/match/session/network_session_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/button.h"

namespace zorp {

using namespace ui_kit;

namespace {

orvan::SceneLoadOperation ResultsScene(const SceneAssets& scenes, SceneName name) {
  orvan::SceneLoadOperation operation;
  operation.sceneToLoad = orvan::SceneLoad::Additive(scene_wiring::Asset(scenes, name));
  return operation;
}

}  // namespace

// The scene every session loads: the match with its three results scenes, and the quiet leave
// button that opens the in-game menu.
void BuildGameScene(const SceneAssets& scenes, const std::string& dataFolder) {
  GameplayManager& controller = BuildMatchScene(dataFolder);
  controller.winScene = ResultsScene(scenes, Scenes::Win);
  controller.loseScene = ResultsScene(scenes, Scenes::Lose);
  controller.tieScene = ResultsScene(scenes, Scenes::Tie);

  engine::GameObject* root = CanvasRoot("GameMenu", 30);
  controller.pausePanel = engine::Ref<engine::GameObject>(root);
  engine::Transform* canvas = &root->transform();
  // Below the arena's bottom edge in the middle: clear of both characters' seat lines and of the
  // round timer at the top.
  orvan::OrvanUIButton* leave = Button("Leave", canvas, {0, 26}, {150, 44}, Style::Quiet);
  Rect(leave->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});

  // Leave opens the in-game menu, which asks before the match ends for both players.
  const engine::Ref<orvan::LoadScene> menu(scene_wiring::AdditiveLoad(*root, scenes, Scenes::InGameMenu));
  leave->Btn()->onClick.Subscribe(leave, [menu] {
    if (menu) menu->LoadNewScene();
  });
  controller.unloadPause = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::InGameMenu}));
  root->SetActive(true);
}

}  // namespace zorp
