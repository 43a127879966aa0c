#include "game/match/look/palette.h"
#include "game/match/menu/main_menu_ui.h"
#include "game/match/menu/player_streaks_ui.h"
#include "game/meta/decor/eye_movement_behaviour.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

void BuildMainMenu(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("MainMenu", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  auto* menu = root->AddComponent<MainMenuUI>();
  menu->canvas = engine::Ref<engine::ui::Canvas>(root->GetComponent<engine::ui::Canvas>());

  engine::GameObject* screen = Fill("Screen", canvas);
  menu->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*screen, false));
  engine::Transform* s = &screen->transform();
  Label(*Node("Title", s, {0, -84}, {900, 100}, {0.5f, 1.0f}), "Zorp", 64, palette::kTextOnBackground);
  Label(*Node("Tagline", s, {0, -146}, {900, 40}, {0.5f, 1.0f}), "Lick the snack. Beat your friend.", 24,
        palette::Rgb(0xfff4e0, 0.8f));
  // The two characters watch the pointer.
  for (engine::GameObject* character :
       {Character(s, {-430, -40}, 220, palette::kPlayerOne), Character(s, {430, -40}, 220, palette::kPlayerTwo)}) {
    auto* eyes = character->AddComponent<EyeMovementBehaviour>();
    eyes->targetType = EyeMovementBehaviour::TargetType::MouseXY;
    eyes->minX = -1e6f;
    eyes->maxX = 1e6f;
    eyes->maxPupilDistance = 220 * 0.065f;
    for (size_t i = 0; i < character->transform().childCount(); ++i) {
      engine::Transform* part = character->transform().GetChild(i);
      if (part->gameObject().name() == "Eye") eyes->eyesCenters.emplace_back(part);
      if (part->gameObject().name() == "Pupil") eyes->pupils.emplace_back(part);
    }
  }

  // The dressing room arrives with its own scene; until it is in the build its button stays away.
  const bool dressingRoom = scene_wiring::Asset(scenes, "Customise") != nullptr;
  const float cardHeight = dressingRoom ? 380 : 300;
  engine::GameObject* card = Card("Menu", s, {0, 150 - cardHeight / 2}, {460, cardHeight});
  engine::Transform* c = &card->transform();
  SelectFirstOnShow(*menu->uiPanel, *c);
  float top = cardHeight / 2 - 30;
  auto next = [&](float height) {
    const float y = top - height / 2;
    top -= height + 16;
    return y;
  };
  menu->_quickPlayButton = engine::Ref<orvan::OrvanUIButton>(Button("Quick Play", c, {0, next(80)}, {380, 80}));
  menu->_createButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Create a Room", c, {0, next(64)}, {380, 64}, Style::Secondary));
  menu->_lobbyButton = engine::Ref<orvan::OrvanUIButton>(Button("Open Rooms", c, {0, next(64)}, {380, 64}, Style::Secondary));
  menu->_customiseButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Dressing Room", c, {0, next(64)}, {380, 64}, Style::Quiet));
  menu->_customiseButton->showOnInit = dressingRoom;

  // The games service's buttons, in the top corners: they show only once that service signs in.
  menu->_leaderboardButton = engine::Ref<orvan::OrvanUIButton>(Button("Leaderboard", s, {170, -56}, {260, 56}, Style::Quiet));
  Rect(menu->_leaderboardButton->gameObject()).SetAnchors({0, 1}, {0, 1});
  menu->_achievementButton = engine::Ref<orvan::OrvanUIButton>(Button("Achievements", s, {-170, -56}, {260, 56}, Style::Quiet));
  Rect(menu->_achievementButton->gameObject()).SetAnchors({1, 1}, {1, 1});
  for (const auto& button : {menu->_leaderboardButton, menu->_achievementButton}) button->showOnInit = false;
  menu->_settingsButton = engine::Ref<orvan::OrvanUIButton>(Button("Settings", s, {-130, 56}, {220, 56}, Style::Quiet));
  Rect(menu->_settingsButton->gameObject()).SetAnchors({1, 0}, {1, 0});

  // The win streaks, under the menu.
  engine::GameObject* streaks = Card("Streaks", s, {0, 150 - cardHeight - 60}, {460, 64});
  auto* streakUI = streaks->AddComponent<PlayerStreaksUI>();
  Label(*Node("StreakCaption", &streaks->transform(), {-150, 0}, {150, 48}), "Win streak", 22, palette::kTextOnPanel,
        TextAnchor::MiddleRight);
  streakUI->currentStreakText = engine::Ref<engine::ui::Text>(
      Label(*Node("Streak", &streaks->transform(), {-45, 0}, {50, 48}), "0", 28, palette::kPrimary));
  Label(*Node("BestCaption", &streaks->transform(), {95, 0}, {120, 48}), "Best", 22, palette::kTextOnPanel,
        TextAnchor::MiddleRight);
  streakUI->highestStreakText = engine::Ref<engine::ui::Text>(
      Label(*Node("Best", &streaks->transform(), {185, 0}, {50, 48}), "0", 28, palette::kSecondary));

  menu->_lobby = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, "Lobby"));
  menu->_createRoom = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, "CreateRoom"));
  menu->_customise = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, "Customise"));
  menu->_settings = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, "Settings"));
  menu->_mainMenu = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {"MainMenu"}));
  root->SetActive(true);
}

}  // namespace zorp
