/*
 * Builds the main menu's object tree in code (title, two characters, button card, corner buttons
 * and streak row) and gives one MainMenuUI on the canvas root the references it works with.
 * BuildMainMenu is the entry point; the helpers above it read the community address, dress the
 * player's character and make pupils follow the pointer. A data file that cannot be used is logged
 * and the build goes on without it. The root is activated last, after the references are filled.
 */
#include <optional>
#include <string>

#include "game/match/look/palette.h"
#include "game/match/menu/main_menu_ui.h"
#include "game/match/menu/player_streaks_ui.h"
#include "game/match/play/crate_counter_ui.h"
#include "game/meta/decor/eye_movement_behaviour.h"
#include "game/match/spine/data_files.h"
#include "game/meta/achievements/discord_button.h"
#include "game/meta/customisation/character_customisation.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/outfit_slots.h"
#include "game/scenes/ui_kit.h"
#include "platform/animation/animator.h"
#include "platform/engine/data/files.h"
#include "toolkit/interface/ui/text_image_modifier.h"
#include "toolkit/foundation/screen/open_url_button.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

namespace {

// The community's address from the config file; none (the link keeps its default) when the
// file or its member does not read.
std::optional<std::string> CommunityAddress(const std::string& dataFolder) {
  const std::string file = data_files::In(dataFolder, data_files::kCommunity);
  engine::json::Json config;
  const auto text = engine::FileSystem::ReadAllText(file);
  std::string address;
  // The checks run left to right and stop at the first failure, so the text is dereferenced only
  // after a successful read and the member is read only from a JSON object. An address that reads
  // but is empty counts as a failure too.
  if (!text || !engine::json::Parse(*text, config) || !config.is_object() ||
      !engine::json::ReadMember(config, "address", address, file) || address.empty()) {
    engine::Log::Warning("Could not read the community address from \"" + file + "\"");
    return std::nullopt;
  }
  return address;
}

// The player's character in its saved outfit: the animator keeps it hidden until it is dressed,
// then pops it in.
engine::GameObject* DressedCharacter(engine::Transform* parent, engine::Vector2 offset, float size,
                                     const std::string& dataFolder) {
  // The stand is what callers get and move; the drawn character is its child at the same size. The
  // animator and the outfit component sit on the stand, while the hat and medal slots are added to
  // the character.
  engine::GameObject* stand = Node("MenuCharacter", parent, offset, {size, size});
  engine::GameObject* character = Character(&stand->transform(), {0, 0}, size, palette::kPlayerOne);
  const OutfitSlots slots = AddOutfitSlots(*character, size);
  auto* animator = stand->AddComponent<engine::animation::Animator>();
  const std::string file = data_files::In(dataFolder, data_files::kMenuCharacterAnimation);
  std::string error;
  const auto text = engine::FileSystem::ReadAllText(file);
  auto controller = text ? engine::animation::AnimatorController::Load(*text, error) : nullptr;
  // A missing file and a file that does not load both arrive here as a null controller. The log
  // tells them apart: with no text it says "missing", otherwise it prints the loader's error.
  if (!controller)
    engine::Log::Error("Main menu: animator controller " + file + " unusable: " + (text ? error : "missing"));
  animator->SetController(controller);
  auto* outfit = stand->AddComponent<customisation::MainMenuCharacterCustomisation>();
  outfit->animator = engine::Ref<engine::animation::Animator>(animator);
  outfit->hat = engine::Ref<customisation::CharacteristicGO>(slots.hat);
  outfit->medals = engine::Ref<customisation::CharacteristicGO>(slots.medal);
  return stand;
}

// The character's pupils follow the pointer.
void WatchThePointer(engine::GameObject& character, float size) {
  auto* eyes = character.AddComponent<EyeMovementBehaviour>();
  eyes->targetType = EyeMovementBehaviour::TargetType::MouseXY;
  eyes->minX = -1e6f;
  eyes->maxX = 1e6f;
  // With a size of 220 the limit is 14.3 units; scaling it by the size keeps the look the same for
  // a larger or smaller character.
  eyes->maxPupilDistance = size * 0.065f;
  // Only direct children are looked at, and they are matched by exact name, so an eye that is
  // renamed or nested deeper would not be picked up.
  for (size_t i = 0; i < character.transform().childCount(); ++i) {
    engine::Transform* part = character.transform().GetChild(i);
    if (part->gameObject().name() == "Eye") eyes->eyesCenters.emplace_back(part);
    if (part->gameObject().name() == "Pupil") eyes->pupils.emplace_back(part);
  }
}

}  // namespace

void BuildMainMenu(const SceneAssets& scenes, const std::string& dataFolder) {
  engine::GameObject* root = CanvasRoot("MainMenu", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  auto* menu = root->AddComponent<MainMenuUI>();
  menu->canvas = engine::Ref<engine::ui::Canvas>(root->GetComponent<engine::ui::Canvas>());

  engine::GameObject* screen = Fill("Screen", canvas);
  menu->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*screen, false));
  engine::Transform* s = &screen->transform();
  Label(*Node("Title", s, {0, -84}, {700, 100}, {0.5f, 1.0f}), "Zorp", 64, palette::kTextOnBackground);
  Label(*Node("Tagline", s, {0, -146}, {700, 40}, {0.5f, 1.0f}), "Lick the snack. Beat your friend.", 24,
        palette::Rgb(0xfff4e0, 0.8f));
  // Beside the menu card in landscape; above it, side by side, on an upright screen.
  OrientationLayout* layout = FollowOrientation(*root);
  engine::GameObject* own = DressedCharacter(s, {-430, -40}, 220, dataFolder);
  engine::GameObject* other = Character(s, {430, -40}, 220, palette::kPlayerTwo);
  // Both watch the pointer.
  WatchThePointer(own->transform().Find("Character")->gameObject(), 220);
  WatchThePointer(*other, 220);
  // Each entry gives anchor, position and size, first for landscape and then for upright. The
  // landscape values repeat the ones the characters were built with; upright, their centres are
  // 300 units apart, which leaves 80 between them.
  layout->Add(Rect(*own), {{0.5f, 0.5f}, {-430, -40}, {220, 220}}, {{0.5f, 0.5f}, {-150, 300}, {220, 220}});
  layout->Add(Rect(*other), {{0.5f, 0.5f}, {430, -40}, {220, 220}}, {{0.5f, 0.5f}, {150, 300}, {220, 220}});

  // The dressing room's button shows while its scene is in the build.
  const bool dressingRoom = scene_wiring::Asset(scenes, Scenes::Customise) != nullptr;
  // The card's top edge stays at y = 150 for either height, because the centre is 150 minus half
  // the height: -40 for 380 and 0 for 300. The 80 units between the two heights are one 64-unit
  // button and its 16-unit gap.
  const float cardHeight = dressingRoom ? 380 : 300;
  engine::GameObject* card = Card("Menu", s, {0, 150 - cardHeight / 2}, {460, cardHeight});
  engine::Transform* c = &card->transform();
  SelectFirstOnShow(*menu->uiPanel, *c);
  float top = cardHeight / 2 - 30;
  // Stacks the buttons from the top down: returns the centre of the next one and moves `top` past
  // it and a 16-unit gap, so the order of the calls is the order on the card. On the 380-unit card
  // `top` starts at 160 and the centres come out as 120, 32, -48 and -128, which leaves 30 units
  // below the last button.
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
  // The button is built either way, so the reference is filled even without its scene. On the
  // 300-unit card its centre would be at -168, below the card's lower edge at -150, so it has to
  // stay hidden there.
  menu->_customiseButton->showOnInit = dressingRoom;

  // The games service's buttons, in the top corners beside the title (narrow enough to clear it on
  // an upright screen): they show only once that service signs in.
  menu->_leaderboardButton = engine::Ref<orvan::OrvanUIButton>(Button("Leaderboard", s, {130, -50}, {220, 52}, Style::Quiet));
  Rect(menu->_leaderboardButton->gameObject()).SetAnchors({0, 1}, {0, 1});
  menu->_achievementButton = engine::Ref<orvan::OrvanUIButton>(Button("Achievements", s, {-130, -50}, {220, 52}, Style::Quiet));
  Rect(menu->_achievementButton->gameObject()).SetAnchors({1, 1}, {1, 1});
  for (const auto& button : {menu->_leaderboardButton, menu->_achievementButton}) button->showOnInit = false;
  // Settings sits above the community link in the bottom-right corner.
  menu->_settingsButton = engine::Ref<orvan::OrvanUIButton>(Button("Settings", s, {-170, 128}, {260, 56}, Style::Quiet));
  Rect(menu->_settingsButton->gameObject()).SetAnchors({1, 0}, {1, 0});

  // The compendium and the community link, in the bottom corners.
  menu->_compendiumButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Compendium", s, {170, 56}, {260, 56}, Style::Quiet));
  Rect(menu->_compendiumButton->gameObject()).SetAnchors({0, 0}, {0, 0});
  auto* community = ButtonOf<achievements::DiscordButton>("Community", s, {-170, 56}, {260, 56}, Style::Quiet);
  Rect(community->gameObject()).SetAnchors({1, 0}, {1, 0});
  auto* link = community->gameObject().AddComponent<orvan::OpenURLButton>();
  if (const auto address = CommunityAddress(dataFolder)) link->url = *address;

  // The win streaks and the saved crate stock, under the menu, with the way to the cloud board of
  // best streaks beside them.
  engine::GameObject* streaks = Card("Streaks", s, {-70, 150 - cardHeight - 60}, {520, 64});
  engine::Transform* row = &streaks->transform();
  // The row is placed from the card's lower edge at 150 - cardHeight, so it follows when the
  // dressing room makes the card taller: y is -290 for 380 and -210 for 300. Sideways the streak
  // card ends at 190 and this button starts at 200.
  menu->_cloudLeaderboardButton = engine::Ref<orvan::OrvanUIButton>(
      Button("Top 10", s, {270, 150 - cardHeight - 60}, {140, 64}, Style::Secondary));
  auto* streakUI = streaks->AddComponent<PlayerStreaksUI>();
  Label(*Node("StreakCaption", row, {-185, 0}, {140, 48}), "Win streak", 22, palette::kTextOnPanel, TextAnchor::MiddleRight);
  streakUI->currentStreakText =
      engine::Ref<engine::ui::Text>(Label(*Node("Streak", row, {-90, 0}, {50, 48}), "0", 28, palette::kPrimary));
  Label(*Node("BestCaption", row, {0, 0}, {80, 48}), "Best", 22, palette::kTextOnPanel, TextAnchor::MiddleRight);
  streakUI->highestStreakText =
      engine::Ref<engine::ui::Text>(Label(*Node("Best", row, {65, 0}, {50, 48}), "0", 28, palette::kSecondary));
  engine::GameObject* crates = Node("Crates", row, {185, 0}, {120, 48});
  auto* counter = crates->AddComponent<CrateCounterUI>();
  auto* modifier = crates->AddComponent<orvan::TextImageModifier>();
  engine::GameObject* icon = Node("Icon", &crates->transform(), {-40, 0}, {40, 40});
  modifier->image = engine::Ref<engine::ui::Image>(icon->AddComponent<engine::ui::Image>());
  modifier->image->sprite = "extras/crate";
  modifier->text = engine::Ref<engine::ui::Text>(
      Label(*Node("Count", &crates->transform(), {22, 0}, {76, 48}), "x0", 26, palette::kTextOnPanel, TextAnchor::MiddleLeft));
  counter->textModifier = engine::Ref<orvan::TextImageModifier>(modifier);

  // One load per destination, each added beside the scenes already open, which is why the menu
  // also needs the unload of its own scene.
  menu->_lobby = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::Lobby));
  menu->_createRoom = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::CreateRoom));
  menu->_customise = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::Customise));
  menu->_settings = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::Settings));
  menu->_compendium = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::Compendium));
  menu->_cloudLeaderboard = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::Leaderboard));
  menu->_mainMenu = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::MainMenu}));
  root->SetActive(true);
}

}  // namespace zorp
