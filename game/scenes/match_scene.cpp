/*
 * Builds the arena scene, the options scene and the network templates for players and food.
 * BuildMatchScene makes the GameplayManager first, then the world, seat boards, input and HUD,
 * storing Refs in the manager for use at run time. The HUD comes last because it looks up objects
 * made under the world. BuildGameOptionsScene stands on its own, with its manager and menu
 * pointing at each other. RegisterMatchTemplates stores builders that run when a player or food
 * item is spawned; the player's animation files are read at registration, not at each spawn.
 */
#include "game/scenes/match_scene.h"
#include "game/scenes/outfit_slots.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/character_look.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/orientation_layout.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_input_behaviour.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/ready_board.h"
#include "game/match/play/sorting_order_updater.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/spine/data_files.h"
#include "game/scenes/match_extras_scene.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/network_transform.h"
#include "platform/input/player_input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/render_world.h"
#include "platform/render/virtual_camera.h"
#include "toolkit/foundation/screen/screen_orientation_event.h"
#include "toolkit/motion/camera/camera_effects.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "game/match/look/palette.h"
#include "game/scenes/ui_kit.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine/data/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace zorp {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The arena, in world units: the camera shows 10 units top to bottom.
constexpr float kSeatX = 7.0f;
constexpr float kWallY = 4.3f;     // inner face of the top and bottom walls
constexpr float kBackWallX = 8.2f;  // inner face of the walls behind the seats
const engine::Color kCream{1.0f, 0.957f, 0.878f, 1.0f};
// Half the width the camera must keep in sight: the arena's frame with both seats.
constexpr float kArenaHalfWidth = 8.8f;

// Adds a renderer with the sprite found under `key`. A missing sprite is logged and the renderer
// is still returned, so callers can go on to set a colour or wrap it in a Ref without a check.
engine::render::SpriteRenderer* AddSprite(GameObject& object, const std::string& key, int order) {
  auto* renderer = object.AddComponent<engine::render::SpriteRenderer>();
  renderer->sprite = engine::render::RenderWorld::Current().sprites.Find(key);
  if (!renderer->sprite) engine::Log::Warning("Match scene: sprite '" + key + "' is missing");
  renderer->sortingOrder = order;
  return renderer;
}

// World text gets order 20, higher than the sprites made here, whose orders end at 10. A caller
// that wants it lower changes the order afterwards, as the big score does.
engine::render::WorldText* AddWorldText(const char* name, engine::Transform& parent, Vector3 at, float size,
                                        engine::Color colour = kCream) {
  GameObject* object = GameObject::Create(name, &parent);
  object->transform().SetLocalPosition(at);
  auto* text = object->AddComponent<engine::render::WorldText>();
  text->fontSize = size;
  text->color = colour;
  text->sortingOrder = 20;
  return text;
}

void AddWall(const char* name, engine::Transform& parent, Vector3 centre, engine::Vector2 size, int wallLayer) {
  GameObject* wall = GameObject::Create(name, &parent);
  wall->SetLayer(wallLayer);
  wall->transform().SetPosition(centre);
  wall->AddComponent<engine::physics::BoxCollider2D>()->SetSize(size);
}

// The view of the arena: the camera zoom keeps the whole arena with both seats in sight, with
// room for the HUD's strips above and below it, from 3:2 to 2.2:1 and on an upright phone.
void BuildArenaCamera(GameObject& world) {
  GameObject* object = GameObject::Create("ArenaCamera", &world.transform());
  object->transform().SetPosition({0, 0, -10});
  object->AddComponent<engine::render::VirtualCamera>();
  auto* zoom = object->AddComponent<orvan::AspectRatioZoomExtension>();
  zoom->blendSpeed = 20.0f;
  auto* events = object->AddComponent<orvan::ScreenOrientationEvent>();
  // The handlers below capture this Ref rather than the raw pointer, so one that runs after the
  // zoom is gone returns at once.
  Ref<orvan::AspectRatioZoomExtension> ref(zoom);
  // Landscape: the height sets the zoom (the arena with a 96-unit strip above and below it on the
  // reference canvas). Upright: the width does (the arena's full width across the screen).
  events->onLandScapeMode.Subscribe(zoom, [ref] {
    if (!ref) return;
    // The size is half the visible height, so the half width in view is size times aspect: 6.1 *
    // 1.5 = 9.15 at 3:2 and 6.5 * 2.2 = 14.3 at the wide end, both beyond the 8.8 that the arena
    // needs.
    ref->minAspect = 1.5f;
    ref->maxAspect = 2.2f;
    ref->sizeAtMinAspect = 6.1f;
    ref->sizeAtMaxAspect = 6.5f;
  });
  events->onPortraitMode.Subscribe(zoom, [ref] {
    if (!ref) return;
    ref->minAspect = 0.45f;
    ref->maxAspect = 0.75f;
    // Here the half width is fixed and the size follows from it: 8.8 / 0.45 is about 19.6 and 8.8
    // / 0.75 about 11.7, so at either limit the arena just fills the width.
    ref->sizeAtMinAspect = kArenaHalfWidth / 0.45f;
    ref->sizeAtMaxAspect = kArenaHalfWidth / 0.75f;
  });
}

// Makes the board of one seat: 0 is the left one, 1 the right. The returned stats go into the
// manager's starting points, where the position in the list is the seat number.
PlayerStats* BuildSeatBoard(int seat, engine::Transform& parent) {
  GameObject* board = GameObject::Create(seat == 0 ? "SeatBoardLeft" : "SeatBoardRight", &parent);
  const float side = seat == 0 ? -1.0f : 1.0f;
  board->transform().SetPosition({side * kSeatX, 0, 0});
  board->AddComponent<engine::net::NetworkObject>();
  auto* stats = board->AddComponent<PlayerStats>();

  GameObject* pad = GameObject::Create("Pad", &board->transform());
  // The right seat faces left: its characters' tongues point into the arena.
  if (seat == 1) pad->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
  // Only the pad is turned for the right seat. The board itself stays upright, otherwise its name,
  // score and result would be drawn upside down.
  stats->playerStartingPosition = Ref<engine::Transform>(&pad->transform());

  // Each half of the floor carries its player's name along the top and the rolling score as a
  // big faint number in the middle; the tally and the round result sit below it.
  const float half = -side * 3.5f;
  // `half` is relative to the board: the left board at -7 adds 3.5 and the right board at 7 takes
  // 3.5 away, so the texts stand at -3.5 and 3.5, near the middle of each half.
  stats->nameDisplay = Ref<engine::render::WorldText>(AddWorldText("Name", board->transform(), {half, 3.75f, 0}, 0.45f));
  stats->scoreDisplay = Ref<engine::render::WorldText>(
      AddWorldText("Score", board->transform(), {half, 0.3f, 0}, 2.6f, {1.0f, 0.957f, 0.878f, 0.18f}));
  // Over the floor at -10 and the centre line at -9, but beneath characters and food, so the large
  // digits do not cover play.
  stats->scoreDisplay->sortingOrder = -8;
  stats->scoreDisplay->SetText("0");
  stats->roundTallyText = Ref<engine::render::WorldText>(AddWorldText("Tally", board->transform(), {half, -1.6f, 0}, 0.45f));
  stats->roundResultText = Ref<engine::render::WorldText>(AddWorldText("Result", board->transform(), {half, -2.6f, 0}, 0.7f));
  ui_kit::SoundOn(*board, stats->roundWon, "round_win");
  ui_kit::SoundOn(*board, stats->roundTied, "round_win");
  ui_kit::SoundOn(*board, stats->roundLost, "round_lose");
  return stats;
}

// The character as the menus draw it: a round body in the seat's colour with big eyes whose
// pupils follow the food, and a wide mouth. The face stays upright on either seat and carries
// the sauce smears of a blind, the stars of a stun and the "Ready!" badge; ghost copies of the
// body make the speed trail.
void BuildCharacter(GameObject& root, PlayerNetworkBehaviour& player,
                    const std::shared_ptr<const engine::animation::AnimatorController>& animation) {
  auto* look = root.AddComponent<CharacterLook>();
  // The three ghosts fade step by step, with alpha 0.4, 0.28 and 0.16. They hang on the root and
  // not on the body, start hidden and have order 3, behind tongue and body.
  for (int i = 0; i < 3; ++i) {
    GameObject* ghost = GameObject::Create("Trail", &root.transform());
    auto* sprite = AddSprite(*ghost, "match/player1", 3);
    sprite->color = {1, 1, 1, 0.4f - 0.12f * static_cast<float>(i)};
    ghost->SetActive(false);
    look->trail.emplace_back(sprite);
  }
  GameObject* body = GameObject::Create("Body", &root.transform());
  player.bodyRenderer = Ref<engine::render::SpriteRenderer>(AddSprite(*body, "match/player1", 5));
  player.seatSprites = {"match/player1", "match/player2"};
  look->body = Ref<engine::Transform>(&body->transform());

  GameObject* face = GameObject::Create("Face", &body->transform());
  look->face = Ref<engine::Transform>(&face->transform());
  auto part = [&](const char* name, GameObject& parent, const char* sprite, Vector3 at, float scale, int order) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({scale, scale, 1});
    AddSprite(*object, sprite, order);
    return object;
  };
  for (size_t i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    // Eyes are at order 6 and pupils at 7, so a pupil stays in front while it moves. The pupils
    // are separate objects because CharacterLook gets a Ref to each, index 0 being the one at
    // negative x.
    part("Eye", *face, "match/eye", {side * 0.22f, 0.15f, 0}, 1.0f, 6);
    GameObject* pupil = part("Pupil", *face, "match/pupil", {side * 0.22f, 0.14f, 0}, 1.0f, 7);
    look->pupils[i] = Ref<engine::Transform>(&pupil->transform());
  }
  part("Mouth", *face, "match/mouth", {0, -0.24f, 0}, 1.0f, 6);

  // The blinds' smears over the eyes, one per sauce; the animator shows them.
  for (const auto& [name, colour] : {std::pair{"Ketchup", palette::kDanger}, std::pair{"Mustard", palette::kMustard}}) {
    GameObject* smear = GameObject::Create(name, &face->transform());
    for (const Vector3 at : {Vector3{-0.2f, 0.16f, 0}, Vector3{0.18f, 0.2f, 0}, Vector3{0.02f, 0.06f, 0}, Vector3{0.3f, 0.02f, 0}}) {
      // The fourth drop, at x = 0.3, is the only one past 0.25 and is drawn at half size; the
      // other three keep full size. Order 9 puts the smears in front of the eyes and pupils.
      GameObject* drop = part("Drop", *smear, "match/smear", at, at.x > 0.25f ? 0.5f : 1.0f, 9);
      drop->GetComponent<engine::render::SpriteRenderer>()->color = colour;
    }
    smear->SetActive(false);
  }
  // The stun's stars circle over the head; overlay 0 is the only stun variant.
  GameObject* stars = GameObject::Create("Stars", &face->transform());
  stars->transform().SetLocalPosition({0, 0.72f, 0});
  for (int i = 0; i < 3; ++i) {
    // 2.0944 radians is a third of a turn. The stars land at about (0.34, 0), (-0.17, 0.10) and
    // (-0.17, -0.10): a flat ellipse, which reads as a ring seen from the side.
    const float angle = 2.0944f * static_cast<float>(i);
    part("Star", *stars, "match/star", {0.34f * std::cos(angle), 0.12f * std::sin(angle), 0}, 1.0f, 10);
  }
  stars->SetActive(false);
  player.stunOverlays = {Ref<GameObject>(stars)};

  engine::render::WorldText* ready = AddWorldText("Ready", face->transform(), {0, 0.95f, 0}, 0.36f, palette::kMustard);
  ready->SetText("Ready!");
  ready->gameObject().SetActive(false);
  look->readyBadge = Ref<GameObject>(&ready->gameObject());

  // The animator sits on the face, above the smears and the stars in the tree, and apart from the
  // tongue's animator on the root. The controller is shared between players and read-only; it is
  // null when its file could not be loaded.
  auto* animator = face->AddComponent<engine::animation::Animator>();
  animator->SetController(animation);
  player.animator = Ref<engine::animation::Animator>(animator);
}

// Sliced keeps the sprite's borders at their own size while the middle stretches, so one picture
// serves panels, tracks and rows of different sizes.
engine::ui::Image* SpriteImage(GameObject& object, const char* sprite, engine::Color colour) {
  auto* image = object.AddComponent<engine::ui::Image>();
  image->sprite = sprite;
  image->type = engine::ui::Image::Type::Sliced;
  image->color = colour;
  return image;
}

// Returns null after logging when the file is missing or does not load; `error` is printed only in
// the second case. The result is const and shared, so one loaded controller can serve many
// animators.
std::shared_ptr<const engine::animation::AnimatorController> LoadController(const std::string& file) {
  std::string error;
  const auto text = engine::FileSystem::ReadAllText(file);
  auto controller = text ? engine::animation::AnimatorController::Load(*text, error) : nullptr;
  if (!controller) engine::Log::Error("Match scene: animator controller " + file + " unusable: " + (text ? error : "missing"));
  return controller;
}

// The HUD along the top of the screen, the ready-up countdown in the middle, the waiting panel
// and the button that reopens the options.
void BuildHud(GameplayManager& controller, const std::string& dataFolder) {
  using namespace engine::ui;
  GameObject* root = ui_kit::CanvasRoot("MatchHUD", 10);
  auto* hudPanel = ui_kit::FadePanel(*root, false);
  auto* hud = root->AddComponent<HUDMenu>();
  hud->uiPanel = Ref<orvan::OrvanUIPanel>(hudPanel);
  hud->canvas = Ref<Canvas>(root->GetComponent<Canvas>());
  controller.hudMenu = Ref<HUDMenu>(hud);
  engine::Transform* canvas = &root->transform();
  // Kept on the root because BuildMatchExtrasHud fetches the same layout from there to place its
  // own buttons.
  OrientationLayout* layout = ui_kit::FollowOrientation(*root);

  // The timer and the two scores in the strip above the arena.
  GameObject* timer = ui_kit::Node("RoundTimer", canvas, {0, -48}, {300, 68}, {0.5f, 1.0f});
  layout->Add(ui_kit::Rect(*timer), {{0.5f, 1}, {0, -48}, {300, 68}}, {{0.5f, 1}, {0, -60}, {300, 68}});
  SpriteImage(*timer, "ui/panel", engine::Color::White());
  ui_kit::FadeElements(*timer);
  auto* timerPanel = timer->AddComponent<GameTimerUI>();
  timerPanel->startActiveState = false;
  timerPanel->timerText = Ref<Text>(ui_kit::Label(*ui_kit::Fill("Time", &timer->transform()), "", 36, palette::kTextOnPanel));
  auto sound = [&](const char* clip) {
    auto* play = timer->AddComponent<orvan::Play2DSFX>();
    play->audioInfo.audioType = orvan::AudioType::SFX;
    play->audioInfo.clipID = clip;
    return Ref<orvan::Play2DSFX>(play);
  };
  timerPanel->timerSFX = sound("countdown_tick");
  timerPanel->timerCompleteSFX = sound("countdown_go");
  controller.gameTimerUI = Ref<GameTimerUI>(timerPanel);

  for (int seat = 0; seat < 2; ++seat) {
    // The timer is 300 wide and reaches 150 to each side, and a label 120 wide centred at 230
    // begins at 170, which leaves 20 units between them in both orientations.
    const float x = seat == 0 ? -230.0f : 230.0f;
    GameObject* label = ui_kit::Node(seat == 0 ? "ScoreLeft" : "ScoreRight", canvas, {x, -48}, {120, 68}, {0.5f, 1.0f});
    layout->Add(ui_kit::Rect(*label), {{0.5f, 1}, {x, -48}, {120, 68}}, {{0.5f, 1}, {x, -60}, {120, 68}});
    auto* score = label->AddComponent<ScoreUI>();
    score->playerNumber = seat;
    score->scoreText = Ref<Text>(ui_kit::Label(*label, "0", 52, seat == 0 ? palette::kPlayerOne : palette::kPlayerTwo));
  }

  // The countdown's digits are the animator's own: "3", "2", "1" and "Go!" pop in turn.
  GameObject* readyUp = ui_kit::Node("ReadyUp", canvas, {0, 40}, {400, 260});
  auto* countdown = readyUp->AddComponent<ReadyUpTimerUI>();
  // The nodes take the word as their name and show the digit as text. The name is turned into a
  // std::string before each comparison because comparing two `const char*` values would compare
  // addresses and not letters.
  for (const char* digit : {"Three", "Two", "One", "Go"}) {
    GameObject* object = ui_kit::Node(digit, &readyUp->transform(), {0, -10}, {400, 180});
    const std::string text = std::string(digit) == "Three" ? "3" : std::string(digit) == "Two" ? "2"
                             : std::string(digit) == "One" ? "1" : "Go!";
    ui_kit::Label(*object, text, 150, palette::kTextOnBackground);
    object->SetActive(false);
  }
  GameObject* roundInfo = ui_kit::Node("RoundInfo", &readyUp->transform(), {0, 150}, {400, 110});
  countdown->round_info = Ref<Text>(ui_kit::Label(*roundInfo, "", 40, palette::kMustard));
  roundInfo->SetActive(false);
  auto* animator = readyUp->AddComponent<engine::animation::Animator>();
  animator->SetController(LoadController(data_files::In(dataFolder, data_files::kReadyUpAnimation)));
  countdown->animator = Ref<engine::animation::Animator>(animator);
  controller.readyUpTimerUI = Ref<ReadyUpTimerUI>(countdown);

  GameObject* waiting = ui_kit::Card("WaitingForOpponent", canvas, {0, 0}, {600, 150});
  ui_kit::FadeElements(*waiting);
  auto* waitingPanel = waiting->AddComponent<WaitingForPlayerUI>();
  waitingPanel->startActiveState = false;
  ui_kit::Label(*ui_kit::Node("Message", &waiting->transform(), {0, 16}, {560, 56}), "Waiting for an opponent...", 34,
                palette::kTextOnPanel);
  ui_kit::Label(*ui_kit::Node("Hint", &waiting->transform(), {0, -30}, {560, 36}),
                "The match starts when a second player joins.", 22, palette::Rgb(0x1d1b2e, 0.7f));
  controller.waitingForPlayerUI = Ref<WaitingForPlayerUI>(waitingPanel);

  orvan::OrvanUIButton* options = ui_kit::Button("Options", canvas, {-110, 48}, {180, 56}, ui_kit::Style::Quiet);
  layout->Add(ui_kit::Rect(options->gameObject()), {{1, 0}, {-110, 48}, {180, 56}}, {{1, 0}, {-110, 60}, {180, 56}});
  options->gameObject().SetActive(false);
  controller.openOptionsButton = Ref<orvan::OrvanUIButton>(options);
  // Comes after the layout is on the root and after the world's managers exist, because this call
  // looks up both.
  BuildMatchExtrasHud(controller, *canvas);
  root->SetActive(true);
}

// One option row: its name, a slider with a track, a fill and a handle, and the value it shows.
engine::ui::Slider* OptionRow(const char* name, const char* caption, engine::Transform* parent, float y, float min, float max, float value,
                  const char* unit) {
  using namespace engine::ui;
  GameObject* row = ui_kit::Node(name, parent, {0, y}, {580, 56});
  ui_kit::Label(*ui_kit::Node("Caption", &row->transform(), {-185, 0}, {200, 56}), caption, 26, palette::kTextOnPanel,
                TextAnchor::MiddleLeft);
  GameObject* track = ui_kit::Node("Track", &row->transform(), {40, 0}, {220, 16});
  SpriteImage(*track, "ui/row", palette::Rgb(0x1d1b2e, 0.25f));
  GameObject* fillArea = ui_kit::Fill("Fill", &track->transform());
  SpriteImage(*fillArea, "ui/row", palette::kPrimary)->raycastTarget = false;
  GameObject* handle = ui_kit::Node("Handle", &track->transform(), {0, 0}, {36, 36});
  SpriteImage(*handle, "ui/dot", palette::kOutline);
  auto* slider = track->AddComponent<Slider>();
  slider->fillRect = Ref<RectTransform>(&ui_kit::Rect(*fillArea));
  slider->handleRect = Ref<RectTransform>(&ui_kit::Rect(*handle));
  slider->SetRange(min, max);
  slider->SetWholeNumbers(true);
  // The value is set without raising onValueChanged, so the label would stay empty; the direct
  // call to `show` below writes the first text.
  slider->SetValueWithoutNotify(value);
  Text* shown = ui_kit::Label(*ui_kit::Node("Value", &row->transform(), {235, 0}, {100, 56}), "", 26, palette::kTextOnPanel);
  const std::string suffix = unit;
  // Keeps its own copy of the unit and a Ref to the label, since the slider calls it long after
  // this function has returned. With the unit " s" a value of 90 shows as "90 s"; the cast drops
  // no fraction because the slider is set to whole numbers.
  auto show = [shown = Ref<Text>(shown), suffix](float v) {
    if (shown) shown->SetText(std::to_string(static_cast<int>(v)) + suffix);
  };
  show(value);
  slider->onValueChanged.Subscribe(slider, show);
  track->AddComponent<engine::net::NetworkObject>();
  track->AddComponent<NetworkSlider>();
  return slider;
}

}  // namespace

// Builds the arena scene and returns the manager, which belongs to the scene object made here. The
// order counts: BuildArenaExtras looks for the PlaySpace under the world, and BuildHud looks for
// the managers that BuildArenaExtras adds.
GameplayManager& BuildMatchScene(const std::string& dataFolder) {
  const int wallLayer = engine::physics::Physics2D::Current().layers().NameToLayer("Wall");

  GameObject* controllerObject = GameObject::Create("GameplayManager");
  controllerObject->AddComponent<engine::net::NetworkObject>();
  auto* controller = controllerObject->AddComponent<GameplayManager>();
  controller->puckTemplate = kPuckTemplate;

  GameObject* world = GameObject::Create("WorldObjects");
  controller->worldObjects = Ref<WorldObjects>(world->AddComponent<WorldObjects>());

  GameObject* arena = GameObject::Create("PlaySpace", &world->transform());
  arena->AddComponent<engine::net::NetworkObject>();
  auto* space = arena->AddComponent<PlaySpace>();
  space->playSpaceSpriteRenderer = Ref<engine::render::SpriteRenderer>(AddSprite(*arena, "match/floor", -10));
  space->playSpaceColours = {{0.24f, 0.18f, 0.45f, 1.0f}, {0.17f, 0.13f, 0.31f, 1.0f}, {0.2f, 0.28f, 0.45f, 1.0f}};
  GameObject* lane = GameObject::Create("CentreLine", &arena->transform());
  space->playSpaceFeatureSpriteRenderers = {Ref<engine::render::SpriteRenderer>(AddSprite(*lane, "match/lane", -9))};
  space->playSpaceFeatureColours = {1.0f, 1.0f, 1.0f, 0.15f};

  BuildArenaCamera(*world);

  // A wall is one unit thick and is placed half a unit beyond its inner face: 4.3 + 0.5 puts the
  // top one at 4.8. The extra 2 in the length covers the corners, since 2 * 8.2 + 2 = 18.4 reaches
  // to 9.2, the outer face of the side walls.
  AddWall("WallTop", world->transform(), {0, kWallY + 0.5f, 0}, {2 * kBackWallX + 2, 1}, wallLayer);
  AddWall("WallBottom", world->transform(), {0, -kWallY - 0.5f, 0}, {2 * kBackWallX + 2, 1}, wallLayer);
  AddWall("WallLeft", world->transform(), {-kBackWallX - 0.5f, 0, 0}, {1, 2 * kWallY + 2}, wallLayer);
  AddWall("WallRight", world->transform(), {kBackWallX + 0.5f, 0, 0}, {1, 2 * kWallY + 2}, wallLayer);

  // The tutorials show to the local player only, in the lower part of the arena above the HUD's
  // buttons.
  auto tutorial = [&](const char* name, const char* text, float y) {
    // The line is made and hidden at once; PlaySpace keeps the Ref to it. The movement and squirt
    // lines are 0.45 apart, more than the font size of 0.38, so there is room for both at the same
    // time.
    engine::render::WorldText* line = AddWorldText(name, world->transform(), {0, y, 0}, 0.38f, palette::kMustard);
    line->SetText(text);
    line->gameObject().SetActive(false);
    return Ref<GameObject>(&line->gameObject());
  };
  space->onboardingTutorial = {tutorial("OnboardingTutorial", "Lick the snack with your tongue: every lick scores!", -2.7f)};
  space->movementTutorial = tutorial("MovementTutorial", "Move up and down with W / S, the arrow keys or the pointer", -2.5f);
  space->squirtTutorial = tutorial("SquirtTutorial", "Squirt sauce at your opponent with Space, drop a crate with E", -2.95f);

  // The list index is the seat number, so the left board has to stay first. A braced list is
  // evaluated left to right, so the left board is also created first.
  controller->startingPoints = {Ref<PlayerStats>(BuildSeatBoard(0, world->transform())),
                                Ref<PlayerStats>(BuildSeatBoard(1, world->transform()))};
  // No position is set, so this point stays at the world's origin, halfway between the seats.
  GameObject* puckStart = GameObject::Create("FoodItemStart", &world->transform());
  controller->puckStartingPoint = Ref<engine::Transform>(&puckStart->transform());
  BuildArenaExtras(*controller, world->transform());

  GameObject* input = GameObject::Create("PlayerInput");
  input->AddComponent<PlayerInputBehaviour>();
  auto* routing = input->AddComponent<engine::input::PlayerInput>();
  routing->actionsFile = data_files::In(dataFolder, data_files::kMatchInput);
  routing->defaultActionMap = "Player";

  BuildHud(*controller, dataFolder);
  return *controller;
}

void BuildGameOptionsScene() {
  using namespace engine::ui;
  GameObject* managerObject = GameObject::Create("GameOptionsManager");
  managerObject->AddComponent<engine::net::NetworkObject>();
  auto* manager = managerObject->AddComponent<GameOptionsManager>();

  GameObject* root = ui_kit::CanvasRoot("GameOptionsMenu", 20);
  GameObject* card = ui_kit::Card("Panel", &root->transform(), {0, 0}, {640, 560});
  auto* panel = ui_kit::PopPanel(*card, false);
  auto* menu = root->AddComponent<GameOptionsUI>();
  menu->uiPanel = Ref<orvan::OrvanUIPanel>(panel);
  menu->canvas = Ref<Canvas>(root->GetComponent<Canvas>());
  menu->options = Ref<GameOptionsManager>(manager);
  manager->gameOptionsUI = Ref<GameOptionsUI>(menu);

  GameObject* title = ui_kit::Node("Title", &card->transform(), {0, 228}, {560, 64});
  ui_kit::Label(*title, "Match options", 44, palette::kTextOnPanel);
  menu->title = Ref<GameObject>(title);
  GameObject* options = ui_kit::Node("Options", &card->transform(), {0, 85}, {580, 220});
  menu->interactiveOptions = Ref<CanvasGroup>(options->AddComponent<CanvasGroup>());
  // The numbers are the row's y position, the minimum, the maximum and the starting value: one to
  // five rounds starting at one, then 30 to 180 seconds starting at 90, then one to three snacks
  // starting at one.
  menu->roundCountSlider = Ref<Slider>(OptionRow("Rounds", "Rounds", &options->transform(), 70, 1, 5, 1, ""));
  menu->roundDurationSlider = Ref<Slider>(OptionRow("RoundSeconds", "Round length", &options->transform(), 0, 30, 180, 90, " s"));
  menu->maxFoodItems = Ref<Slider>(OptionRow("FoodItems", "Snacks", &options->transform(), -70, 1, 3, 1, ""));

  // Both seats with who is ready and who is awaited, in the seats' colours.
  auto* board = card->AddComponent<ReadyBoard>();
  board->readyColour = palette::Rgb(0x1f8a70);
  board->awaitedColour = palette::Rgb(0x1d1b2e, 0.6f);
  for (int seat = 0; seat < 2; ++seat) {
    const float x = seat == 0 ? -150.0f : 150.0f;
    GameObject* row = ui_kit::Node(seat == 0 ? "SeatLeft" : "SeatRight", &card->transform(), {x, -72}, {290, 84});
    ui_kit::Character(&row->transform(), {-105, 0}, 64, seat == 0 ? palette::kPlayerOne : palette::kPlayerTwo);
    board->seats[static_cast<size_t>(seat)].name = Ref<Text>(ui_kit::Label(
        *ui_kit::Node("Name", &row->transform(), {38, 16}, {200, 34}), "", 26, palette::kTextOnPanel, TextAnchor::MiddleLeft));
    board->seats[static_cast<size_t>(seat)].status = Ref<Text>(ui_kit::Label(
        *ui_kit::Node("Status", &row->transform(), {38, -18}, {200, 30}), "", 22, palette::kTextOnPanel, TextAnchor::MiddleLeft));
  }
  ui_kit::Label(*ui_kit::Node("Hint", &card->transform(), {0, -145}, {580, 36}), "The match starts when both players are ready.",
                22, palette::Rgb(0x1d1b2e, 0.7f));
  menu->readyUpButton = Ref<orvan::OrvanUIButton>(ui_kit::Button("I'm ready!", &card->transform(), {0, -212}, {300, 72}));
  // Keyboard and pad players start on the ready button: Enter readies them.
  ui_kit::SelectFirstOnShow(*panel, menu->readyUpButton->transform());

  // A quick game has no options: the card closes up around the seats under its own title.
  GameObject* quickTitle = ui_kit::Node("QuickTitle", &card->transform(), {0, 140}, {560, 56});
  ui_kit::Label(*quickTitle, "Quick game", 40, palette::kTextOnPanel);
  quickTitle->SetActive(false);
  // An OrientationLayout serves here as a two-way switch that does not stand for the screen's
  // shape: its landscape placement means a custom game and its portrait placement a quick one.
  OrientationLayout* compact = card->AddComponent<OrientationLayout>();
  auto keep = [&](GameObject& object, engine::Vector2 custom, engine::Vector2 quick) {
    const engine::Vector2 size = ui_kit::Rect(object).sizeDelta();
    compact->Add(ui_kit::Rect(object), {{0.5f, 0.5f}, custom, size}, {{0.5f, 0.5f}, quick, size});
  };
  keep(*card, {0, 0}, {0, 0});
  // Only the card changes size, from 560 high to 390. `back()` is the entry that the line above
  // has just added, so the two lines must stay together.
  compact->entries.back().portrait.size = {640, 390};
  // Find goes by name, so these strings have to follow the names given to the seat rows and the
  // hint above.
  keep(card->transform().Find("SeatLeft")->gameObject(), {-150, -72}, {-150, 50});
  keep(card->transform().Find("SeatRight")->gameObject(), {150, -72}, {150, 50});
  keep(card->transform().Find("Hint")->gameObject(), {0, -145}, {0, -20});
  keep(menu->readyUpButton->gameObject(), {0, -212}, {0, -100});
  Ref<OrientationLayout> compactRef(compact);
  Ref<GameObject> quickRef(quickTitle);
  menu->onGameKindKnown.Subscribe(compact, [compactRef, quickRef](bool custom) {
    // `Apply` takes true for the portrait placement, so a quick game, where `custom` is false,
    // gets the smaller card and its own title.
    if (compactRef) compactRef->Apply(!custom);
    if (quickRef) quickRef->SetActive(!custom);
  });

  // Once this player is ready the card goes; the notice says what the match waits for.
  GameObject* notice = ui_kit::Card("WaitingForReady", &root->transform(), {0, 0}, {600, 96});
  ui_kit::Label(*ui_kit::Node("Message", &notice->transform(), {0, 0}, {560, 64}), "Waiting for your opponent to get ready...",
                28, palette::kTextOnPanel);
  // The notice is a child of the root and not of the card, so it can stay visible when the card
  // closes.
  notice->SetActive(false);
  board->waitingNotice = Ref<GameObject>(notice);
  root->SetActive(true);
}

// The two controllers are loaded here, once, and captured by value. Each player built from the
// template shares them, and the closure keeps them alive for as long as the template exists.
engine::Template MakePlayerTemplate(const std::string& dataFolder) {
  auto tongueAnimation = LoadController(data_files::In(dataFolder, data_files::kTongueAnimation));
  auto characterAnimation = LoadController(data_files::In(dataFolder, data_files::kCharacterAnimation));
  return engine::Template{kPlayerTemplate, [tongueAnimation, characterAnimation](GameObject& root) {
    root.AddComponent<engine::net::NetworkObject>();
    root.AddComponent<engine::net::NetworkTransform>();
    root.AddComponent<engine::render::SortingGroup>();
    auto* sorting = root.AddComponent<SortingOrderUpdater>();
    sorting->offset = kSortingOffset;
    sorting->alwaysUpdate = true;
    auto* player = root.AddComponent<PlayerNetworkBehaviour>();
    // The contact collider comes first: its height is the paddle's. It sits on the tongue, in
    // front of the body.
    auto* contact = root.AddComponent<engine::physics::BoxCollider2D>();
    contact->SetIsTrigger(true);
    // The box runs from 0.3 to 0.8 in x and 0.75 to each side in y, centred on the tongue sprite,
    // which has the same 0.55 offset.
    contact->SetSize({0.5f, 1.5f});
    contact->SetOffset({0.55f, 0.0f});
    // The tongue-size power-up's contact: twice the height, off until the power-up runs.
    auto* bigContact = root.AddComponent<engine::physics::BoxCollider2D>();
    bigContact->SetIsTrigger(true);
    bigContact->SetSize({0.5f, 3.0f});
    bigContact->SetOffset({0.55f, 0.0f});
    auto* tongue = root.AddComponent<TongueBehaviour>();
    // Only the large collider is handed over by reference. It is added second so that the normal
    // one stays the first collider on the object.
    tongue->powerUpDoubleSizeCollider = Ref<engine::physics::Collider2D>(bigContact);
    player->tongueBehaviour = Ref<TongueBehaviour>(tongue);
    ui_kit::SoundOn(root, tongue->lickEvent, "lick");
    GameObject* tongueSprite = GameObject::Create("Tongue", &root.transform());
    tongueSprite->transform().SetLocalPosition({0.55f, 0, 0});
    AddSprite(*tongueSprite, "match/tongue", 4);
    // Out, in (stunned), licking and big: the tongue's states drive the "Tongue" sprite.
    auto* tongueAnimator = root.AddComponent<engine::animation::Animator>();
    tongueAnimator->SetController(tongueAnimation);
    tongue->animator = Ref<engine::animation::Animator>(tongueAnimator);
    BuildCharacter(root, *player, characterAnimation);
    AddPlayerOutfit(root);
    AddPlayerExtras(root);
  }};
}

// Puts the player, the extras and the food into the current NetworkSettings. The food is
// registered under kPuckTemplate, the same constant that BuildMatchScene gives to the manager, so
// the two names cannot drift apart.
void RegisterMatchTemplates(const std::string& dataFolder) {
  auto& templates = engine::net::NetworkSettings::Current().templates;
  templates.Register(MakePlayerTemplate(dataFolder));
  RegisterExtrasTemplates();
  templates.Register(engine::Template{kPuckTemplate, [](GameObject& root) {
    root.AddComponent<engine::net::NetworkObject>();
    root.SetTag("Puck");
    auto* collider = root.AddComponent<engine::physics::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(0.32f);
    auto* puck = root.AddComponent<PuckController>();
    puck->spriteRenderer = Ref<engine::render::SpriteRenderer>(AddSprite(root, "match/food/burger", 8));
    ui_kit::SoundOn(root, puck->bouncedEvent, "bounce");
    auto& sprites = engine::render::RenderWorld::Current().sprites;
    // A sprite that is not found is left out, so the list can be shorter than four and its indices
    // close up: without the donut, the taco would be at index 1.
    for (const char* key : {"match/food/burger", "match/food/donut", "match/food/taco", "match/food/pizza"})
      if (auto sprite = sprites.Find(key)) puck->foodSprites.push_back(sprite);
  }});
}

}  // namespace zorp
