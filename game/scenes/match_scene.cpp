#include "game/scenes/match_scene.h"

#include <string>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_input_behaviour.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/scenes/match_extras_scene.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/network_transform.h"
#include "platform/input/player_input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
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
const engine::Color kInk{0.114f, 0.106f, 0.18f, 1.0f};  // #1d1b2e
const engine::Color kCream{1.0f, 0.957f, 0.878f, 1.0f};

engine::render::SpriteRenderer* AddSprite(GameObject& object, const std::string& key, int order) {
  auto* renderer = object.AddComponent<engine::render::SpriteRenderer>();
  renderer->sprite = engine::render::RenderWorld::Current().sprites.Find(key);
  if (!renderer->sprite) engine::Log::Warning("Match scene: sprite '" + key + "' is missing");
  renderer->sortingOrder = order;
  return renderer;
}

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

PlayerStats* BuildSeatBoard(int seat, engine::Transform& parent) {
  GameObject* board = GameObject::Create(seat == 0 ? "SeatBoardLeft" : "SeatBoardRight", &parent);
  const float side = seat == 0 ? -1.0f : 1.0f;
  board->transform().SetPosition({side * kSeatX, 0, 0});
  board->AddComponent<engine::net::NetworkObject>();
  auto* stats = board->AddComponent<PlayerStats>();

  GameObject* pad = GameObject::Create("Pad", &board->transform());
  // The right seat faces left: its characters' tongues point into the arena.
  if (seat == 1) pad->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
  stats->playerStartingPosition = Ref<engine::Transform>(&pad->transform());

  // Each half of the floor carries its player's name along the top and the rolling score as a
  // big faint number in the middle; the tally and the round result sit below it.
  const float half = -side * 3.5f;
  stats->nameDisplay = Ref<engine::render::WorldText>(AddWorldText("Name", board->transform(), {half, 3.75f, 0}, 0.45f));
  stats->scoreDisplay = Ref<engine::render::WorldText>(
      AddWorldText("Score", board->transform(), {half, 0.3f, 0}, 2.6f, {1.0f, 0.957f, 0.878f, 0.18f}));
  stats->scoreDisplay->sortingOrder = -8;
  stats->scoreDisplay->SetText("0");
  stats->roundTallyText = Ref<engine::render::WorldText>(AddWorldText("Tally", board->transform(), {half, -1.6f, 0}, 0.45f));
  stats->roundResultText = Ref<engine::render::WorldText>(AddWorldText("Result", board->transform(), {half, -2.6f, 0}, 0.7f));
  return stats;
}

// A panel with what every toolkit panel needs on its object, starting hidden.
template <class Panel>
Panel* AddPanel(GameObject& object) {
  object.AddComponent<orvan::ElementProperties>();
  object.AddComponent<engine::ui::CanvasGroup>();
  auto* panel = object.AddComponent<Panel>();
  panel->startActiveState = false;
  return panel;
}

engine::ui::RectTransform& Place(GameObject& g, engine::Vector2 min, engine::Vector2 max) {
  auto& rect = static_cast<engine::ui::RectTransform&>(g.transform());
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

engine::ui::Text* AddLabel(const char* name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, float size) {
  GameObject* object = GameObject::Create<engine::ui::RectTransform>(name, &parent);
  Place(*object, min, max);
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = size;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->richText = false;
  text->color = kCream;
  return text;
}

// The HUD along the top of the screen and the waiting panel in the middle.
void BuildHud(GameplayManager& controller) {
  using namespace engine::ui;
  GameObject* root = GameObject::Create<RectTransform>("MatchHUD");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(10);
  root->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
  auto* hudPanel = AddPanel<orvan::OrvanUIPanel>(*root);
  auto* hud = root->AddComponent<HUDMenu>();
  hud->uiPanel = Ref<orvan::OrvanUIPanel>(hudPanel);
  hud->canvas = Ref<Canvas>(canvas);
  controller.hudMenu = Ref<HUDMenu>(hud);

  GameObject* timer = GameObject::Create<RectTransform>("RoundTimer", &root->transform());
  Place(*timer, {0.4f, 0.88f}, {0.6f, 0.98f});
  auto* timerPanel = AddPanel<GameTimerUI>(*timer);
  timerPanel->timerText = Ref<Text>(AddLabel("Time", timer->transform(), {0, 0}, {1, 1}, 44.0f));
  controller.gameTimerUI = Ref<GameTimerUI>(timerPanel);

  GameObject* readyUp = GameObject::Create<RectTransform>("ReadyUp", &root->transform());
  Place(*readyUp, {0.35f, 0.55f}, {0.65f, 0.75f});
  auto* countdown = readyUp->AddComponent<ReadyUpTimerUI>();
  countdown->round_info = Ref<Text>(AddLabel("RoundInfo", readyUp->transform(), {0, 0}, {1, 1}, 40.0f));
  controller.readyUpTimerUI = Ref<ReadyUpTimerUI>(countdown);

  for (int seat = 0; seat < 2; ++seat) {
    const float left = seat == 0 ? 0.26f : 0.6f;
    GameObject* label = GameObject::Create<RectTransform>(seat == 0 ? "ScoreLeft" : "ScoreRight", &root->transform());
    Place(*label, {left, 0.88f}, {left + 0.14f, 0.98f});
    auto* score = label->AddComponent<ScoreUI>();
    score->playerNumber = seat;
    score->scoreText = Ref<Text>(AddLabel("Value", label->transform(), {0, 0}, {1, 1}, 44.0f));
    score->scoreText->SetText("0");
  }

  GameObject* waiting = GameObject::Create<RectTransform>("WaitingForOpponent", &root->transform());
  Place(*waiting, {0.25f, 0.4f}, {0.75f, 0.6f});
  auto* waitingPanel = AddPanel<WaitingForPlayerUI>(*waiting);
  AddLabel("Message", waiting->transform(), {0, 0}, {1, 1}, 36.0f)->SetText("Waiting for an opponent...");
  controller.waitingForPlayerUI = Ref<WaitingForPlayerUI>(waitingPanel);
  BuildMatchExtrasHud(controller, root->transform());
}

}  // namespace

void BuildMatchScene(const std::string& dataFolder) {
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

  AddWall("WallTop", world->transform(), {0, kWallY + 0.5f, 0}, {2 * kBackWallX + 2, 1}, wallLayer);
  AddWall("WallBottom", world->transform(), {0, -kWallY - 0.5f, 0}, {2 * kBackWallX + 2, 1}, wallLayer);
  AddWall("WallLeft", world->transform(), {-kBackWallX - 0.5f, 0, 0}, {1, 2 * kWallY + 2}, wallLayer);
  AddWall("WallRight", world->transform(), {kBackWallX + 0.5f, 0, 0}, {1, 2 * kWallY + 2}, wallLayer);

  controller->startingPoints = {Ref<PlayerStats>(BuildSeatBoard(0, world->transform())),
                                Ref<PlayerStats>(BuildSeatBoard(1, world->transform()))};
  GameObject* puckStart = GameObject::Create("FoodItemStart", &world->transform());
  controller->puckStartingPoint = Ref<engine::Transform>(&puckStart->transform());
  BuildDeflectors(*controller, world->transform());

  GameObject* input = GameObject::Create("PlayerInput");
  input->AddComponent<PlayerInputBehaviour>();
  auto* routing = input->AddComponent<engine::input::PlayerInput>();
  routing->actionsFile = dataFolder + "/input/MatchInputControls.json";
  routing->defaultActionMap = "Player";

  BuildHud(*controller);
}

void BuildGameOptionsScene() {
  using namespace engine::ui;
  GameObject* managerObject = GameObject::Create("GameOptionsManager");
  managerObject->AddComponent<engine::net::NetworkObject>();
  auto* manager = managerObject->AddComponent<GameOptionsManager>();

  GameObject* root = GameObject::Create<RectTransform>("GameOptionsMenu");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(20);
  root->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
  GameObject* panelObject = GameObject::Create<RectTransform>("Panel", &root->transform());
  Place(*panelObject, {0.3f, 0.2f}, {0.7f, 0.8f});
  panelObject->AddComponent<Image>()->color = kCream;
  auto* panel = AddPanel<orvan::OrvanUIPanel>(*panelObject);
  auto* menu = root->AddComponent<GameOptionsUI>();
  menu->uiPanel = Ref<orvan::OrvanUIPanel>(panel);
  menu->canvas = Ref<Canvas>(canvas);
  menu->options = Ref<GameOptionsManager>(manager);
  manager->gameOptionsUI = Ref<GameOptionsUI>(menu);

  GameObject* options = GameObject::Create<RectTransform>("Options", &panelObject->transform());
  Place(*options, {0.05f, 0.3f}, {0.95f, 0.85f});
  menu->interactiveOptions = Ref<CanvasGroup>(options->AddComponent<CanvasGroup>());
  struct SliderSpec {
    const char* name;
    float min, max, value, y;
    Ref<Slider>* target;
  };
  const SliderSpec specs[] = {{"Rounds", 1, 5, 1, 0.7f, &menu->roundCountSlider},
                              {"RoundSeconds", 30, 180, 90, 0.4f, &menu->roundDurationSlider},
                              {"FoodItems", 1, 3, 1, 0.1f, &menu->maxFoodItems}};
  for (const SliderSpec& spec : specs) {
    GameObject* sliderObject = GameObject::Create<RectTransform>(spec.name, &options->transform());
    Place(*sliderObject, {0.1f, spec.y}, {0.9f, spec.y + 0.2f});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetRange(spec.min, spec.max);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(spec.value);
    sliderObject->AddComponent<engine::net::NetworkObject>();
    sliderObject->AddComponent<NetworkSlider>();
    *spec.target = Ref<Slider>(slider);
  }
  GameObject* titleObject = GameObject::Create<RectTransform>("Title", &panelObject->transform());
  Place(*titleObject, {0, 0.85f}, {1, 1});
  menu->title = Ref<GameObject>(titleObject);
  AddLabel("Text", titleObject->transform(), {0, 0}, {1, 1}, 40.0f)->SetText("Match options");
}

engine::Template MakePlayerTemplate() {
  return engine::Template{kPlayerTemplate, [](GameObject& root) {
    root.AddComponent<engine::net::NetworkObject>();
    root.AddComponent<engine::net::NetworkTransform>();
    auto* player = root.AddComponent<PlayerNetworkBehaviour>();
    // The contact collider comes first: its height is the paddle's. It sits on the tongue, in
    // front of the body.
    auto* contact = root.AddComponent<engine::physics::BoxCollider2D>();
    contact->SetIsTrigger(true);
    contact->SetSize({0.5f, 1.5f});
    contact->SetOffset({0.55f, 0.0f});
    auto* tongue = root.AddComponent<TongueBehaviour>();
    player->tongueBehaviour = Ref<TongueBehaviour>(tongue);
    GameObject* tongueSprite = GameObject::Create("Tongue", &root.transform());
    tongueSprite->transform().SetLocalPosition({0.55f, 0, 0});
    AddSprite(*tongueSprite, "match/tongue", 4);
    GameObject* body = GameObject::Create("Body", &root.transform());
    player->bodyRenderer = Ref<engine::render::SpriteRenderer>(AddSprite(*body, "match/player1", 5));
    player->seatSprites = {"match/player1", "match/player2"};
    GameObject* eye = GameObject::Create("Eye", &body->transform());
    eye->transform().SetLocalPosition({0.2f, 0.2f, 0});
    AddSprite(*eye, "match/eye", 6);
    AddSauceBottles(root);
  }};
}

void RegisterMatchTemplates() {
  auto& templates = engine::net::NetworkSettings::Current().templates;
  templates.Register(MakePlayerTemplate());
  templates.Register(engine::Template{kPuckTemplate, [](GameObject& root) {
    root.AddComponent<engine::net::NetworkObject>();
    root.SetTag("Puck");
    auto* collider = root.AddComponent<engine::physics::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(0.32f);
    auto* puck = root.AddComponent<PuckController>();
    puck->spriteRenderer = Ref<engine::render::SpriteRenderer>(AddSprite(root, "match/food/burger", 8));
    auto& sprites = engine::render::RenderWorld::Current().sprites;
    for (const char* key : {"match/food/burger", "match/food/donut", "match/food/taco", "match/food/pizza"})
      if (auto sprite = sprites.Find(key)) puck->foodSprites.push_back(sprite);
  }});
}

}  // namespace zorp
