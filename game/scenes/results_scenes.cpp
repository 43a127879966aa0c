/*
 * Builds the win, lose and tie screens from one layout, with the kind picking the words, colours,
 * jingle and character sizes. LookOf turns the kind into those values, PlayerSide lays out one
 * player for wide and upright screens, and BuildResultsScene hands the widgets to ResultsManager
 * and ResultsMenu. Standings start blank, to be filled through the manager's references. The root
 * is activated last, after those references are set.
 */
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

// Sizes are from the local player's view: a win gives 220 to the own character and 150 to the
// other, and a loss swaps them. Tie breaks out to the final return, as would a value outside the
// enum, so every path returns a look.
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

// One player's side: the character over its name plate and its standing; on the tie screen it
// has a hat slot. Upright screens bring the two sides closer together.
struct Side {
  engine::ui::Text* name;
  engine::ui::Image* body;
  engine::ui::Text* standing;
};

Side PlayerSide(engine::Transform* parent, OrientationLayout& layout, float x, float size, engine::Color color,
                const char* name, engine::Ref<customisation::CharacteristicGO>* hatSlot = nullptr) {
  // Only the sign of x counts: -260 becomes -180, where plates 320 wide still leave a gap of 40
  // between the two sides.
  const float portraitX = x < 0 ? -180.0f : 180.0f;
  // Raises the centre by half the extra size so that both characters stand on one ground line:
  // size 220 gives y 75, size 150 gives y 40, and both bottoms land at -35, above the name plate's
  // top at -78.
  const float y = 40 + (size - 150) / 2;
  engine::GameObject* character = Character(parent, {x, y}, size, color);
  layout.Add(Rect(*character), {{0.5f, 0.5f}, {x, y}, {size, size}}, {{0.5f, 0.5f}, {portraitX, y}, {size, size}});
  // With a null hatSlot no outfit is built. Otherwise a medal slot is made as well, but only the
  // hat is handed out.
  if (hatSlot) *hatSlot = engine::Ref<customisation::CharacteristicGO>(AddOutfitSlots(*character, size).hat);
  engine::GameObject* plate = Card("NamePlate", parent, {x, -110}, {340, 64});
  layout.Add(Rect(*plate), {{0.5f, 0.5f}, {x, -110}, {340, 64}}, {{0.5f, 0.5f}, {portraitX, -110}, {320, 64}});
  engine::GameObject* nameBox = Fill("Name", &plate->transform());
  // On a stretched rect a negative size delta is an inset, so the 340 by 64 plate leaves 316 by 52
  // for the name.
  Rect(*nameBox).SetSizeDelta({-24, -12});
  engine::ui::Text* text = Label(*nameBox, name, 24, palette::kTextOnPanel);
  // Markup inside a player's name shows as typed and can't restyle the label.
  text->richText = false;
  engine::GameObject* line = Node("Standing", parent, {x, -170}, {340, 40});
  layout.Add(Rect(*line), {{0.5f, 0.5f}, {x, -170}, {340, 40}}, {{0.5f, 0.5f}, {portraitX, -170}, {320, 40}});
  engine::ui::Text* standing = Label(*line, "", 24, palette::kTextOnBackground);
  engine::Transform* body = character->transform().Find("Body");
  return {text, body ? body->gameObject().GetComponent<engine::ui::Image>() : nullptr, standing};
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
  Label(*Node("Title", s, {0, -84}, {700, 100}, {0.5f, 1.0f}), look.title, 64, look.titleColor);
  Label(*Node("Tagline", s, {0, -146}, {700, 40}, {0.5f, 1.0f}), look.tagline, 24, palette::Rgb(0xfff4e0, 0.8f));

  const bool tie = kind == ResultsKind::Tie;
  OrientationLayout* layout = FollowOrientation(*root);
  // Only a tie asks for hat slots; on a win or a loss both hat references stay unset, so code that
  // reads them must allow for that.
  const Side own = PlayerSide(s, *layout, -260, look.ownSize, palette::kPlayerOne, "You", tie ? &results->playerHat : nullptr);
  const Side other =
      PlayerSide(s, *layout, 260, look.otherSize, palette::kPlayerTwo, "Opponent", tie ? &results->otherPlayerHat : nullptr);
  results->userNameText = engine::Ref<engine::ui::Text>(own.name);
  results->otherPlayerText = engine::Ref<engine::ui::Text>(other.name);
  results->playerBody = engine::Ref<engine::ui::Image>(own.body);
  results->otherPlayerBody = engine::Ref<engine::ui::Image>(other.body);
  results->playerStanding = engine::Ref<engine::ui::Text>(own.standing);
  results->otherPlayerStanding = engine::Ref<engine::ui::Text>(other.standing);
  Label(*Node("Versus", s, {0, 40}, {120, 60}), "vs", 40, palette::kTextOnBackground);

  results->menuButton = engine::Ref<orvan::OrvanUIButton>(Button("Main Menu", s, {0, 80}, {320, 72}, Style::Primary));
  // The y offsets now count up from the bottom edge: this button spans 44 to 116 and Play Again
  // 136 to 200, which leaves 20 between them.
  Rect(results->menuButton->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
  BackOnEscape(*root, *results->menuButton);
  // Main Menu takes the first selection because it is active on every result, while Play Again
  // starts hidden.
  SelectFirstOnShow(*menu->uiPanel, results->menuButton->transform());
  results->playAgainButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Play Again", s, {0, 168}, {320, 64}, Style::Secondary));
  Rect(results->playAgainButton->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
  results->playAgainButton->gameObject().SetActive(false);  // the result shows it when a rejoin is possible

  // The two rewarded videos, in the lower corners (narrow enough to clear the centre column on an
  // upright screen), each with its caption on the button's own object so both hide together.
  auto videoButton = [&](const char* label, float x, float anchorX) {
    orvan::OrvanUIButton* button = Button(label, s, {x, 80}, {176, 64}, Style::Quiet);
    Rect(button->gameObject()).SetAnchors({anchorX, 0}, {anchorX, 0});
    Label(*Node("Caption", &button->transform(), {0, 50}, {176, 28}), "with a video", 18, palette::Rgb(0xfff4e0, 0.8f));
    return engine::Ref<orvan::OrvanUIButton>(button);
  };
  results->adButtonCrate = videoButton("+3 crates", 100, 0);
  results->adButtonHat = videoButton("New hat", -100, 1);
  results->adSceneToLoad =
      engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::RewardedAdConfirmation));

  results->sceneToLoad = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu));
  // The list names all three result scenes, so the same wiring serves whichever kind was built.
  results->scenesToUnload = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::Win, Scenes::Lose, Scenes::Tie}));

  auto* jingle = root->AddComponent<orvan::Play2DSFX>();
  jingle->audioInfo.audioType = orvan::AudioType::SFX;
  jingle->audioInfo.clipID = look.sound;
  jingle->playOnStart = true;
  root->SetActive(true);
}

}  // namespace zorp
