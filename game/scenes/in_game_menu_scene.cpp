#include "game/match/look/palette.h"
#include "game/meta/widgets/leave_game_invoker.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace zorp {

using namespace ui_kit;

// The in-game menu over a match: a dimmed match behind a card that asks whether to leave. Leave
// ends the match for both players and goes home; Stay closes the menu and the round goes on (it
// never pauses: the other player is still playing).
void BuildInGameMenu(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("InGameMenu", 40);
  engine::Transform* canvas = &root->transform();
  engine::ui::Image* dim = Fill("Dim", canvas)->AddComponent<engine::ui::Image>();
  dim->color = palette::Rgb(0x1d1b2e, 0.55f);  // takes the pointer, so the match under it takes no click

  engine::GameObject* card = Card("LeaveCard", canvas, {0, 0}, {600, 300});
  orvan::OrvanUIPanel* panel = PopPanel(*card, true);
  engine::Transform* c = &card->transform();
  Label(*Node("Question", c, {0, 80}, {540, 70}), "Leave the match?", 40, palette::kTextOnPanel);
  Label(*Node("Note", c, {0, 20}, {540, 44}), "Your opponent wins if you go.", 24, palette::Rgb(0x1d1b2e, 0.75f));

  orvan::OrvanUIButton* stay = Button("Stay", c, {-140, -80}, {240, 64}, Style::Secondary);
  orvan::OrvanUIButton* leave = Button("Leave match", c, {140, -80}, {240, 64}, Style::Danger);
  SelectFirstOnShow(*panel, *c);

  const engine::Ref<orvan::UnloadScene> close(scene_wiring::Unload(*root, scenes, {Scenes::InGameMenu}));
  stay->Btn()->onClick.Subscribe(stay, [close, stay] {
    stay->SetIsInteractable(false);
    if (close) close->UnloadScenes();
  });

  const engine::Ref<orvan::LoadScene> home(scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu));
  const engine::Ref<LeaveGameInvoker> invoker(leave->gameObject().AddComponent<LeaveGameInvoker>());
  leave->Btn()->onClick.Subscribe(leave, [home, invoker, leave, stay] {
    leave->SetIsInteractable(false);
    stay->SetIsInteractable(false);
    // Leaving ends the session normally; the match's shutdown closes this menu with it.
    if (invoker) invoker->LeaveGame();
    if (home) home->LoadNewScene();
  });
  root->SetActive(true);
}

}  // namespace zorp
