#include "game/match/look/palette.h"
#include "game/match/session/match_shell.h"
#include "game/match/session/network_session_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

namespace zorp {

using namespace ui_kit;

// The scene every session loads. The match is built into it later; for now it holds the match
// shell that takes the players in, the arena floor under them, a note saying the match is still
// to come, and the way back to the menu.
void BuildGameShell(const SceneAssets& scenes) {
  engine::GameObject* arena = engine::GameObject::Create("Arena");
  arena->AddComponent<MatchShell>();
  engine::GameObject* floor = engine::GameObject::Create("Floor", &arena->transform());
  floor->transform().SetLocalPosition({0, -2.3f, 0});
  auto* floorSprite = floor->AddComponent<engine::render::SpriteRenderer>();
  floorSprite->sprite = engine::render::RenderWorld::Of(arena->world()).sprites.Find("session/floor");

  engine::GameObject* root = CanvasRoot("GameShell", 10);
  engine::Transform* canvas = &root->transform();
  engine::GameObject* note = Card("Note", canvas, {0, -110}, {620, 120}, {0.5f, 1.0f});
  Label(*Node("Title", &note->transform(), {0, 20}, {580, 56}), "You are in a match!", 36, palette::kTextOnPanel);
  Label(*Node("Body", &note->transform(), {0, -26}, {580, 36}), "The match is not built yet.", 24,
        palette::Rgb(0x1d1b2e, 0.75f));
  orvan::OrvanUIButton* leave = Button("Leave", canvas, {0, 70}, {220, 64}, Style::Quiet);
  Rect(leave->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});

  orvan::LoadScene* toMenu = scene_wiring::AdditiveLoad(*root, scenes, "MainMenu");
  engine::Ref<orvan::LoadScene> load(toMenu);
  engine::Ref<orvan::OrvanUIButton> leaveRef(leave);
  leave->Btn()->onClick.Subscribe(leave, [load, leaveRef] {
    if (!leaveRef) return;
    leaveRef->SetIsInteractable(false);
    // Leaving ends the session normally; the runner's shutdown closes this scene.
    if (engine::net::NetworkRunner* runner = NetworkSessionManager::Runner->Get()) runner->Shutdown();
    if (load) load->LoadNewScene();
  });
  root->SetActive(true);
}

}  // namespace zorp
