/*
 * Builds the sauce bottles, crates, power-ups, deflectors and splat overlays of a match.
 * BuildArenaExtras fills the world objects and BuildMatchExtrasHud the HUD; the HUD part looks up
 * the power-up and crate managers that the arena part made, so the arena must be built first.
 * AddPlayerExtras and the templates from RegisterExtrasTemplates work on a root that is handed to
 * them. The behaviour lives in the components; here they are created, given their sprites, sounds
 * and sizes, and linked by Ref.
 */
#include "game/scenes/match_extras_scene.h"

#include <utility>

#include "game/match/play/crate.h"
#include "game/match/play/crate_manager.h"
#include "game/match/play/active_power_up_list.h"
#include "game/match/play/deflector_base.h"
#include "game/match/play/sorting_order_updater.h"
#include "game/scenes/match_scene.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_power_ups.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/player_sauce.h"
#include "game/match/play/splat_side.h"
#include "game/match/play/orientation_layout.h"
#include "game/match/look/palette.h"
#include "game/scenes/ui_kit.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/network_transform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace zorp {

namespace {

using engine::GameObject;
using engine::Ref;

const engine::Color kKetchup{0.902f, 0.224f, 0.275f, 1.0f};  // #e63946
const engine::Color kMustard{1.0f, 0.824f, 0.247f, 1.0f};    // #ffd23f
const engine::Color kCream{1.0f, 0.957f, 0.878f, 1.0f};      // #fff4e0

// A ragged splat: a big blob with smaller drops around it, covering part of the screen.
// The blobs sit around `centre` for the left seat; SplatSide mirrors the group for the right one.
orvan::OrvanUIPanel* BuildSplat(const char* name, engine::Transform& hudRoot, engine::Vector2 centre, engine::Color colour) {
  // The full-screen root carries the fade and SplatSide, while the blobs hang on one small group
  // node inside it. Moving, mirroring or shrinking the splat therefore touches a single transform
  // and leaves the full-screen panel alone.
  GameObject* root = ui_kit::Fill(name, &hudRoot);
  orvan::OrvanUIPanel* panel = ui_kit::FadePanel(*root, false);
  GameObject* group = ui_kit::Node("Blobs", &root->transform(), centre, {10, 10});
  root->AddComponent<SplatSide>()->blobs = Ref<engine::ui::RectTransform>(&ui_kit::Rect(*group));
  struct Blob {
    engine::Vector2 offset;
    float size;
  };
  // Each entry is an offset from the group's centre and a size. The outermost drops reach 232.5
  // units to the left (-200 minus half of 65) and 265 to the right (250 plus half of 30), so a
  // centre of -300 keeps the ketchup left of the middle, up to -35.
  const Blob blobs[] = {{{0, 0}, 250},    {{-115, 75}, 130}, {{125, 55}, 110}, {{90, -100}, 140},
                        {{-100, -90}, 100}, {{-200, 5}, 65},   {{205, -25}, 70}, {{20, 150}, 70},
                        {{-25, -170}, 60},  {{180, 130}, 42},  {{-180, 150}, 36}, {{250, 85}, 30}};
  for (const Blob& blob : blobs) {
    GameObject* drop = ui_kit::Node("Drop", &group->transform(), blob.offset, {blob.size, blob.size});
    auto* image = drop->AddComponent<engine::ui::Image>();
    image->sprite = "extras/splat_drop";
    image->color = colour;
    image->raycastTarget = false;
  }
  return panel;
}

// Looks the key up in the current render world and hands back the new renderer either way. A key
// that is not found leaves the renderer's sprite at its default, so callers can use the result
// without a check.
engine::render::SpriteRenderer* AddWorldSprite(GameObject& object, const char* sprite, int order) {
  auto* renderer = object.AddComponent<engine::render::SpriteRenderer>();
  if (auto found = engine::render::RenderWorld::Current().sprites.Find(sprite)) renderer->sprite = found;
  renderer->sortingOrder = order;
  return renderer;
}

engine::render::SpriteRenderer* AddBottle(GameObject& parent, const char* name, engine::Vector3 at, const char* sprite) {
  GameObject* bottle = GameObject::Create(name, &parent.transform());
  bottle->transform().SetLocalPosition(at);
  return AddWorldSprite(*bottle, sprite, 7);
}

// Makes one deflector with its networked position, trigger collider, sounds and two sprites. A
// trigger reports overlaps without pushing anything, so the bounce has to come from game code and
// not from the physics step. Apart from the name, `withVariants` is the one difference between the
// two that the arena gets.
DeflectorBase* BuildDeflector(const char* name, engine::Transform& world, bool withVariants) {
  GameObject* object = GameObject::Create(name, &world);
  object->AddComponent<engine::net::NetworkObject>();
  object->AddComponent<engine::net::NetworkTransform>();
  auto* collider = object->AddComponent<engine::physics::CircleCollider2D>();
  collider->SetIsTrigger(true);
  collider->SetRadius(0.55f);
  object->AddComponent<engine::render::SortingGroup>();
  object->AddComponent<SortingOrderUpdater>()->offset = kSortingOffset;
  auto* deflector = object->AddComponent<DeflectorBase>();
  ui_kit::SoundOn(*object, deflector->OnDeflectorShow, "pop");
  ui_kit::SoundOn(*object, deflector->OnDeflectorHit, "bounce");
  deflector->hasVariants = withVariants;
  // A round bumper with a light ring on top.
  deflector->spriteRendererVariant = Ref<engine::render::SpriteRenderer>(AddWorldSprite(*object, "extras/deflector", 6));
  GameObject* ring = GameObject::Create("Ring", &object->transform());
  AddWorldSprite(*ring, "extras/deflector_ring", 7);
  return deflector;
}

// The local player's power-up badges in a row above the bottom-left corner: the faded badge
// under a bright one that drains.
void BuildPowerUpIcons(GameplayManager& controller, engine::Transform& hudRoot) {
  // With no world objects or no manager the function returns before making anything, which is why
  // the caller looks the row up by name afterwards.
  PowerUpManager* manager = controller.worldObjects ? controller.worldObjects->GetComponentInChildren<PowerUpManager>(true) : nullptr;
  if (!manager) return;
  // The list stays awake; its panel shows and hides inside it.
  GameObject* root = ui_kit::Node("PowerUps", &hudRoot, {0, 48}, {280, 72}, {0.5f, 0});
  GameObject* listObject = ui_kit::Fill("Panel", &root->transform());
  orvan::OrvanUIPanel* panel = ui_kit::FadePanel(*listObject, false);
  // Slots and icons live in two sibling groups. The layout group arranges only the slots; the
  // icons stay outside it, so the list is free to move them without the layout pulling them back.
  GameObject* anchors = ui_kit::Fill("Anchors", &listObject->transform());
  auto* layout = anchors->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = 8;
  layout->childForceExpandWidth = false;
  layout->childAlignment = engine::ui::TextAnchor::LowerLeft;
  GameObject* entries = ui_kit::Fill("Icons", &listObject->transform());
  auto* list = root->AddComponent<ActivePowerUpList>();
  list->uiPanel = Ref<orvan::OrvanUIPanel>(panel);
  list->anchorParent = Ref<engine::Transform>(&anchors->transform());
  list->smoothMovementTime = 0.15f;
  list->movementDelayBetweenElements = 0.1f;
  constexpr int kIcons = 4;
  for (int i = 0; i < kIcons; ++i) {
    GameObject* slot = GameObject::Create<engine::ui::RectTransform>("Slot", &anchors->transform());
    auto* size = slot->AddComponent<engine::ui::LayoutElement>();
    size->preferredWidthValue = 72;
    size->preferredHeightValue = 72;
    slot->AddComponent<orvan::ScrollListAnchor>();
    GameObject* icon = ui_kit::Node("Icon", &entries->transform(), {0, 0}, {64, 64});
    auto* element = icon->AddComponent<ActivePowerUpUI>();
    element->group = Ref<engine::ui::CanvasGroup>(icon->AddComponent<engine::ui::CanvasGroup>());
    auto* faded = icon->AddComponent<engine::ui::Image>();
    faded->color = {1, 1, 1, 0.35f};
    faded->raycastTarget = false;
    element->_image = Ref<engine::ui::Image>(faded);
    GameObject* fill = ui_kit::Fill("Fill", &icon->transform());
    auto* bright = fill->AddComponent<engine::ui::Image>();
    // The bright copy is a child of the faded one and is drawn over it. As its radial fill
    // shrinks, the faded badge beneath shows through the part that has drained.
    bright->fillMethod = engine::ui::Image::FillMethod::Radial360;
    bright->raycastTarget = false;
    element->_imageFill = Ref<engine::ui::Image>(bright);
    list->listElements.emplace_back(element);
  }
  manager->activePowerUpListUI = Ref<ActivePowerUpList>(list);
}

}  // namespace

void BuildArenaExtras(GameplayManager& controller, engine::Transform& world) {
  world.gameObject().AddComponent<SpawnPositionManager>();
  GameObject* powerUps = GameObject::Create("PowerUpManager", &world);
  powerUps->AddComponent<engine::net::NetworkObject>();
  powerUps->AddComponent<PowerUpManager>();
  GameObject* crates = GameObject::Create("CrateManager", &world);
  crates->AddComponent<engine::net::NetworkObject>();
  crates->AddComponent<CrateManager>();
  // Where a won item flies: above each seat board.
  if (auto* space = world.gameObject().GetComponentInChildren<PlaySpace>()) {
    // Left first, so the entries line up with seats 0 and 1. PlaySpace has to exist under `world`
    // by now, because without it no anchor is made.
    for (float x : {-6.2f, 6.2f}) {
      GameObject* anchor = GameObject::Create(x < 0 ? "PowerUpAnchor1" : "PowerUpAnchor2", &world);
      anchor->transform().SetPosition({x, 3.4f, 0});
      space->powerupPositions.push_back(Ref<engine::Transform>(&anchor->transform()));
    }
  }
  controller.deflectorSchedule.deflectors = {Ref<DeflectorBase>(BuildDeflector("Deflector", world, false)),
                                             Ref<DeflectorBase>(BuildDeflector("DeflectorVariant", world, true))};
  // Windows of remaining round seconds.
  for (const auto& [from, to] : {std::pair{60, 80}, std::pair{20, 45}}) {
    // `x` is the lower and `y` the upper bound, counted on a clock that runs down. In a 90-second
    // round {60, 80} lies 10 to 30 seconds after the start and {20, 45} lies 45 to 70 seconds
    // after it; a 30-second round never passes the first window and starts inside the second.
    DeflectorSchedule::DeflectorAppearances appearance;
    appearance.x = from;
    appearance.y = to;
    controller.deflectorSchedule.deflectorAppearances.push_back(appearance);
  }
}

// Registering stores a builder under each name; the objects are made later, when a builder runs on
// a fresh root. The builders capture nothing, so they depend only on that root and on the render
// world current at the time.
void RegisterExtrasTemplates() {
  auto& templates = engine::net::NetworkSettings::Current().templates;
  templates.Register(engine::Template{"CrateShadow", [](GameObject& root) {
    root.AddComponent<engine::net::NetworkObject>();
    root.AddComponent<Shadow>();
    AddWorldSprite(root, "extras/crate_shadow", 1)->SetEnabled(false);
  }});
  templates.Register(engine::Template{"Crate", [](GameObject& root) {
    root.AddComponent<engine::net::NetworkObject>();
    root.AddComponent<engine::net::NetworkTransform>();
    auto* collider = root.AddComponent<engine::physics::BoxCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetSize({0.8f, 0.8f});
    auto* crate = root.AddComponent<Crate>();
    ui_kit::SoundOn(root, crate->onLanded, "crate_land");
    ui_kit::SoundOn(root, crate->onOpened, "crate_open");
    // A wooden crate with a "?" under a parachute.
    GameObject* chute = GameObject::Create("Parachute", &root.transform());
    chute->transform().SetLocalPosition({0, 0.75f, 0});
    AddWorldSprite(*chute, "extras/parachute", 6);
    AddWorldSprite(root, "extras/crate", 7);
    GameObject* mark = GameObject::Create("Mark", &root.transform());
    auto* question = mark->AddComponent<engine::render::WorldText>();
    question->SetText("?");
    question->color = kCream;
    question->fontSize = 0.6f;
    question->sortingOrder = 8;
    GameObject* item = GameObject::Create("Item", &root.transform());
    item->transform().SetLocalPosition({0, 0.9f, 0});
    crate->itemRenderer = Ref<engine::render::SpriteRenderer>(AddWorldSprite(*item, "extras/badge_speed", 9));
    GameObject* result = GameObject::Create("Result", &root.transform());
    result->transform().SetLocalPosition({0, 1.6f, 0});
    auto* text = result->AddComponent<engine::render::WorldText>();
    text->color = kCream;
    text->sortingOrder = 9;
    crate->resultText = Ref<engine::render::WorldText>(text);
    // The parachute is hidden on landing, not destroyed. The handler holds a Ref and tests it, so
    // an event that comes after the parachute is gone does nothing.
    crate->onLanded.Subscribe(chute, [chute = Ref<GameObject>(chute)] {
      if (chute) chute->SetActive(false);
    });
  }});
}

void AddPlayerExtras(GameObject& playerRoot) {
  auto* powerUps = playerRoot.AddComponent<PlayerPowerUps>();
  ui_kit::SoundOn(playerRoot, powerUps->effectStarted, "power_up");
  ui_kit::SoundOn(playerRoot, powerUps->effectEnded, "power_down");
  auto* sauce = playerRoot.AddComponent<PlayerSauce>();
  sauce->ketchupFullSprite = "extras/bottle_ketchup";
  sauce->mustardFullSprite = "extras/bottle_mustard";
  sauce->emptyBottleSprite = "extras/bottle_empty";
  // The player faces along +x, where its tongue is, so its right-hand side is towards -y: the
  // ketchup goes to -0.75 and the mustard to +0.75. Each bottle starts with the same picture as
  // the matching full sprite above.
  sauce->bottleRightRenderer = Ref<engine::render::SpriteRenderer>(
      AddBottle(playerRoot, "Ketchup", {-0.2f, -0.75f, 0}, "extras/bottle_ketchup"));
  sauce->bottleLeftRenderer = Ref<engine::render::SpriteRenderer>(
      AddBottle(playerRoot, "Mustard", {-0.2f, 0.75f, 0}, "extras/bottle_mustard"));
  ui_kit::SoundOn(playerRoot, sauce->OnSquirtSauceRight, "sauce");
  ui_kit::SoundOn(playerRoot, sauce->OnSquirtSauceLeft, "sauce");
}

void BuildMatchExtrasHud(GameplayManager& controller, engine::Transform& hudRoot) {
  orvan::OrvanUIPanel* ketchup = BuildSplat("KetchupSplat", hudRoot, {-300, 40}, kKetchup);
  orvan::OrvanUIPanel* mustard = BuildSplat("MustardSplat", hudRoot, {-260, -60}, kMustard);
  controller.ketchupOverlay = Ref<orvan::OrvanUIPanel>(ketchup);
  controller.mustardOverlay = Ref<orvan::OrvanUIPanel>(mustard);
  // The layout is optional. BuildHud adds one before it calls this function; without it `place`
  // does nothing and the objects stay where they were built.
  OrientationLayout* layout = hudRoot.gameObject().GetComponent<OrientationLayout>();
  auto place = [&](GameObject& object, OrientationLayout::Placement landscape, OrientationLayout::Placement portrait) {
    if (layout) layout->Add(ui_kit::Rect(object), landscape, portrait);
  };
  // Upright, the arena's half is narrow: the blobs shrink onto it instead of spilling off screen.
  auto fitSplat = [&](orvan::OrvanUIPanel& splat, engine::Vector2 landscape, engine::Vector2 portrait) {
    // The trailing 0.6 is the upright scale. With its centre at -170 the ketchup then runs from
    // -309.5 to -11, still on its own half. The group is moved rather than the panel, which has to
    // keep covering the screen.
    SplatSide* side = splat.gameObject().GetComponent<SplatSide>();
    if (engine::ui::RectTransform* blobs = side ? side->blobs.Get() : nullptr)
      place(blobs->gameObject(), {{0.5f, 0.5f}, landscape, {10, 10}}, {{0.5f, 0.5f}, portrait, {10, 10}, 0.6f});
  };
  fitSplat(*ketchup, {-300, 40}, {-170, 20});
  fitSplat(*mustard, {-260, -60}, {-150, -30});

  // The crate drop with the quota left in this match, in the strip below the arena: beside the
  // squirt button in landscape, both bigger and higher up on an upright phone.
  orvan::OrvanUIButton* drop = ui_kit::Button("Crate", &hudRoot, {0, 0}, {200, 56}, ui_kit::Style::Primary);
  // In landscape the crate button spans -120 to 80 and the squirt button 110 to 290; upright they
  // span -220 to -10 and 10 to 220.
  place(drop->gameObject(), {{0.5f, 0}, {-20, 48}, {200, 56}}, {{0.5f, 0}, {-115, 230}, {210, 80}});
  // The count sits inside the button's top-right corner, clear of its caption.
  GameObject* count = ui_kit::Node("Count", &drop->transform(), {-30, -17}, {52, 30}, {1, 1});
  // The dispenser is authored before the HUD, under the world objects.
  if (CrateManager* dispenser = controller.worldObjects ? controller.worldObjects->GetComponentInChildren<CrateManager>(true) : nullptr) {
    dispenser->crateBtn = Ref<orvan::OrvanUIButton>(drop);
    dispenser->crateCounterTxt = Ref<engine::ui::Text>(ui_kit::Label(*count, "x0", 24, palette::kTextOnPanel));
  }

  BuildPowerUpIcons(controller, hudRoot);
  // The row may not exist, so it is found by the name BuildPowerUpIcons gives it; renaming one
  // without the other would leave the row out of the layout.
  if (engine::Transform* icons = hudRoot.Find("PowerUps"))
    place(icons->gameObject(), {{0.5f, 0}, {-310, 48}, {280, 72}}, {{0.5f, 0}, {0, 340}, {280, 72}});

  // Touch players squirt with a button; the key does the same through the input map.
  orvan::OrvanUIButton* squirt = ui_kit::Button("Squirt", &hudRoot, {0, 0}, {180, 56}, ui_kit::Style::Danger);
  place(squirt->gameObject(), {{0.5f, 0}, {200, 48}, {180, 56}}, {{0.5f, 0}, {115, 230}, {210, 80}});
  if (engine::ui::Button* button = squirt->Btn())
    button->onClick.Subscribe(squirt, [] {
      // The local player is looked up on each press because the HUD is built with the scene,
      // before a player has to exist. A press with no local player does nothing.
      if (PlayerSauce* sauce = PlayerSauce::Local()) sauce->RequestSquirt();
    });
}

}  // namespace zorp
