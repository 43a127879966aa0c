#include "game/match/play/gameplay_manager.h"
#include "game/match/session/network_session_manager.h"
#include "game/meta/widgets/leave_game_invoker.h"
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

// The scene every session loads: the match with its three results scenes, and the in-game menu's
// quiet leave button in the bottom corner.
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

  orvan::LoadScene* toMenu = scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu);
  engine::Ref<orvan::LoadScene> load(toMenu);
  engine::Ref<orvan::OrvanUIButton> leaveRef(leave);
  engine::Ref<LeaveGameInvoker> invoker(leave->gameObject().AddComponent<LeaveGameInvoker>());
  leave->Btn()->onClick.Subscribe(leave, [load, leaveRef, invoker] {
    if (!leaveRef) return;
    leaveRef->SetIsInteractable(false);
    // Leaving ends the session normally; the runner's shutdown closes this scene.
    if (invoker) invoker->LeaveGame();
    if (load) load->LoadNewScene();
  });
  root->SetActive(true);
}

}  // namespace zorp
