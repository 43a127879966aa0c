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
  // In the bottom-left corner of the strip below the arena, clear of the crate and squirt buttons.
  orvan::OrvanUIButton* leave = Button("Leave", canvas, {100, 48}, {168, 56}, Style::Quiet);
  FollowOrientation(*root)->Add(Rect(leave->gameObject()), {{0, 0}, {100, 48}, {168, 56}}, {{0, 0}, {100, 60}, {168, 56}});

  // Leave opens the in-game menu, which asks before the match ends for both players.
  const engine::Ref<orvan::LoadScene> menu(scene_wiring::AdditiveLoad(*root, scenes, Scenes::InGameMenu));
  leave->Btn()->onClick.Subscribe(leave, [menu] {
    if (menu) menu->LoadNewScene();
  });
  controller.unloadPause = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::InGameMenu}));
  root->SetActive(true);
}

}  // namespace zorp
