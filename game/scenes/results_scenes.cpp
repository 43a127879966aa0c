#include "game/match/look/palette.h"
#include "game/match/results/results_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/outfit_slots.h"
#include "game/scenes/ui_kit.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"

namespace zorp {

using namespace ui_kit;

namespace {

struct ResultsLook {
  const char* title;
  engine::Color titleColor;
  const char* tagline;
  const char* sound;
  float ownSize, otherSize;  // the winner stands taller
};

ResultsLook LookOf(ResultsKind kind) {
  switch (kind) {
    case ResultsKind::Win:
      return {"You win!", palette::kPrimary, "Best tongue in town.", "results_win", 220, 150};
    case ResultsKind::Lose:
      return {"You lose", palette::kSecondary, "So close. Lick back next time.", "results_lose", 150, 220};
    case ResultsKind::Tie:
      break;
  }
  return {"It's a tie!", palette::kMustard, "Evenly licked.", "results_tie", 185, 185};
}

// One player's side: the character over its name plate; on the tie screen it has a hat slot.
engine::ui::Text* PlayerSide(engine::Transform* parent, float x, float size, engine::Color color, const char* name,
                             engine::Ref<customisation::CharacteristicGO>* hatSlot = nullptr) {
  engine::GameObject* character = Character(parent, {x, 40 + (size - 150) / 2}, size, color);
  if (hatSlot) *hatSlot = engine::Ref<customisation::CharacteristicGO>(AddOutfitSlots(*character, size).hat);
  engine::GameObject* plate = Card("NamePlate", parent, {x, -110}, {340, 64});
  engine::ui::Text* text = Label(*Node("Name", &plate->transform(), {0, 0}, {310, 52}), name, 28, palette::kTextOnPanel);
  text->richText = false;
  return text;
}

}  // namespace

// A results scene: the outcome as the title, both players with their names, play again (shown
// only when the session can be rejoined) and the way back to the main menu, with its own jingle.
void BuildResultsScene(const SceneAssets& scenes, ResultsKind kind) {
  const ResultsLook look = LookOf(kind);
  engine::GameObject* root = CanvasRoot("Results", 40);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  auto* results = root->AddComponent<ResultsManager>();
  auto* menu = root->AddComponent<ResultsMenu>();
  menu->canvas = engine::Ref<engine::ui::Canvas>(root->GetComponent<engine::ui::Canvas>());

  engine::GameObject* screen = Fill("Screen", canvas);
  menu->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*screen, false));
  engine::Transform* s = &screen->transform();
  Label(*Node("Title", s, {0, -84}, {900, 100}, {0.5f, 1.0f}), look.title, 64, look.titleColor);
  Label(*Node("Tagline", s, {0, -146}, {900, 40}, {0.5f, 1.0f}), look.tagline, 24, palette::Rgb(0xfff4e0, 0.8f));

  const bool tie = kind == ResultsKind::Tie;
  results->userNameText = engine::Ref<engine::ui::Text>(
      PlayerSide(s, -260, look.ownSize, palette::kPlayerOne, "You", tie ? &results->playerHat : nullptr));
  results->otherPlayerText = engine::Ref<engine::ui::Text>(
      PlayerSide(s, 260, look.otherSize, palette::kPlayerTwo, "Opponent", tie ? &results->otherPlayerHat : nullptr));
  Label(*Node("Versus", s, {0, 40}, {120, 60}), "vs", 40, palette::kTextOnBackground);

  results->menuButton = engine::Ref<orvan::OrvanUIButton>(Button("Main Menu", s, {0, 80}, {320, 72}, Style::Primary));
  Rect(results->menuButton->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
  results->playAgainButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Play Again", s, {0, 168}, {320, 64}, Style::Secondary));
  Rect(results->playAgainButton->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
  results->playAgainButton->gameObject().SetActive(false);  // the result shows it when a rejoin is possible

  results->sceneToLoad = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu));
  results->scenesToUnload = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::Win, Scenes::Lose, Scenes::Tie}));

  auto* jingle = root->AddComponent<orvan::Play2DSFX>();
  jingle->audioInfo.audioType = orvan::AudioType::SFX;
  jingle->audioInfo.clipID = look.sound;
  jingle->playOnStart = true;
  root->SetActive(true);
}

}  // namespace zorp
