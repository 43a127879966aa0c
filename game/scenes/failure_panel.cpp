/*
 * Builds the connection failure dialog once, and leaves its panel, texts and OK button in the
 * session manager's fields. The reason and hint start empty for the manager to fill. No handler is
 * attached to OK here; Escape is tied to the same button.
 */
#include "game/match/look/palette.h"
#include "game/match/session/network_session_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"

namespace zorp {

using namespace ui_kit;

// Above every screen and below the loading overlay: a dimmed screen with a card that names what
// went wrong and an OK button back to the menu.
void BuildFailurePanel(NetworkSessionManager& manager, const SceneAssets&) {
  engine::GameObject* root = CanvasRoot("ConnectionFailed", 800);
  engine::GameObject* dim = Fill("Dim", &root->transform());
  dim->AddComponent<engine::ui::Image>()->color = engine::Color(0.05f, 0.04f, 0.10f, 0.6f);
  orvan::OrvanUIPanel* panel = FadePanel(*dim, false);

  engine::GameObject* card = Card("Card", &dim->transform(), {0, 0}, {600, 320});
  // The card's pop panel is added to the fade panel's activations, so the manager needs a ref to
  // the outer panel only.
  panel->activations.emplace_back(PopPanel(*card, false));
  engine::Transform* c = &card->transform();
  manager.connectionFailTitle =
      engine::Ref<engine::ui::Text>(Label(*Node("Heading", c, {0, 100}, {540, 60}), "Could not join", 44, palette::kDanger));
  engine::ui::Text* reason = Label(*Node("Reason", c, {0, 40}, {540, 40}), "", 28, palette::kTextOnPanel);
  // The reason and the hint are set at run time, so both are drawn literally, without markup.
  reason->richText = false;
  engine::ui::Text* hint = Label(*Node("Hint", c, {0, -14}, {540, 60}), "", 22, palette::Rgb(0x1d1b2e, 0.75f));
  hint->richText = false;
  manager.connectionFailHint = engine::Ref<engine::ui::Text>(hint);
  orvan::OrvanUIButton* ok = Button("OK", c, {0, -100}, {240, 72});
  // Tied to the outer panel, the one the manager holds, but searches the card for what to select.
  SelectFirstOnShow(*panel, *c);
  BackOnEscape(*root, *ok);

  manager.connectionFailedPanel = engine::Ref<orvan::OrvanUIPanel>(panel);
  manager.connectionFailText = engine::Ref<engine::ui::Text>(reason);
  manager.connectionFailOkayButton = engine::Ref<orvan::OrvanUIButton>(ok);
  root->SetActive(true);
}

}  // namespace zorp
