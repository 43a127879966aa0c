#include "game/scenes/match_extras_scene.h"

#include <utility>

#include "game/match/play/deflector_base.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_power_ups.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/player_sauce.h"
#include "game/scenes/ui_kit.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_transform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace zorp {

namespace {

using engine::GameObject;
using engine::Ref;

const engine::Color kKetchup{0.902f, 0.224f, 0.275f, 1.0f};  // #e63946
const engine::Color kMustard{1.0f, 0.824f, 0.247f, 1.0f};    // #ffd23f

// A ragged splat: a big blob with smaller drops around it, covering part of the screen.
orvan::OrvanUIPanel* BuildSplat(const char* name, engine::Transform& hudRoot, engine::Vector2 centre, engine::Color colour) {
  GameObject* root = ui_kit::Fill(name, &hudRoot);
  orvan::OrvanUIPanel* panel = ui_kit::FadePanel(*root, false);
  struct Blob {
    engine::Vector2 offset;
    float size;
  };
  const Blob blobs[] = {{{0, 0}, 420},      {{-190, 120}, 220}, {{210, 90}, 180},  {{150, -170}, 230},
                        {{-170, -150}, 170}, {{-330, 10}, 110},  {{340, -40}, 120}, {{30, 250}, 120},
                        {{-40, -280}, 100},  {{300, 220}, 70},   {{-300, 250}, 60}, {{420, 140}, 50}};
  for (const Blob& blob : blobs) {
    GameObject* drop = ui_kit::Node("Drop", &root->transform(), {centre.x + blob.offset.x, centre.y + blob.offset.y},
                                    {blob.size, blob.size});
    auto* image = drop->AddComponent<engine::ui::Image>();
    image->sprite = "extras/splat_drop";
    image->color = colour;
    image->raycastTarget = false;
  }
  return panel;
}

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

DeflectorBase* BuildDeflector(const char* name, engine::Transform& world, bool withVariants) {
  GameObject* object = GameObject::Create(name, &world);
  object->AddComponent<engine::net::NetworkObject>();
  object->AddComponent<engine::net::NetworkTransform>();
  auto* collider = object->AddComponent<engine::physics::CircleCollider2D>();
  collider->SetIsTrigger(true);
  collider->SetRadius(0.55f);
  object->AddComponent<engine::render::SortingGroup>();
  object->AddComponent<SortingOrderUpdater>()->offset = 0;
  auto* deflector = object->AddComponent<DeflectorBase>();
  deflector->hasVariants = withVariants;
  // A round bumper with a light ring on top.
  deflector->spriteRendererVariant = Ref<engine::render::SpriteRenderer>(AddWorldSprite(*object, "extras/deflector", 6));
  GameObject* ring = GameObject::Create("Ring", &object->transform());
  AddWorldSprite(*ring, "extras/deflector_ring", 7);
  return deflector;
}

}  // namespace

void BuildArenaExtras(GameplayManager& controller, engine::Transform& world) {
  world.gameObject().AddComponent<SpawnPositionManager>();
  GameObject* powerUps = GameObject::Create("PowerUpManager", &world);
  powerUps->AddComponent<engine::net::NetworkObject>();
  powerUps->AddComponent<PowerUpManager>();
  controller.deflectorSchedule.deflectors = {Ref<DeflectorBase>(BuildDeflector("Deflector", world, false)),
                                             Ref<DeflectorBase>(BuildDeflector("DeflectorVariant", world, true))};
  // Windows of remaining round seconds.
  for (const auto& [from, to] : {std::pair{60, 80}, std::pair{20, 45}}) {
    DeflectorSchedule::DeflectorAppearances appearance;
    appearance.x = from;
    appearance.y = to;
    controller.deflectorSchedule.deflectorAppearances.push_back(appearance);
  }
}

void AddPlayerExtras(GameObject& playerRoot) {
  playerRoot.AddComponent<PlayerPowerUps>()->tongueContact =
      Ref<engine::physics::BoxCollider2D>(playerRoot.GetComponent<engine::physics::BoxCollider2D>());
  auto* sauce = playerRoot.AddComponent<PlayerSauce>();
  sauce->ketchupFullSprite = "extras/bottle_ketchup";
  sauce->mustardFullSprite = "extras/bottle_mustard";
  sauce->emptyBottleSprite = "extras/bottle_empty";
  sauce->bottleRightRenderer = Ref<engine::render::SpriteRenderer>(
      AddBottle(playerRoot, "Ketchup", {-0.2f, -0.75f, 0}, "extras/bottle_ketchup"));
  sauce->bottleLeftRenderer = Ref<engine::render::SpriteRenderer>(
      AddBottle(playerRoot, "Mustard", {-0.2f, 0.75f, 0}, "extras/bottle_mustard"));
}

void BuildMatchExtrasHud(GameplayManager& controller, engine::Transform& hudRoot) {
  controller.ketchupOverlay = Ref<orvan::OrvanUIPanel>(BuildSplat("KetchupSplat", hudRoot, {-120, -20}, kKetchup));
  controller.mustardOverlay = Ref<orvan::OrvanUIPanel>(BuildSplat("MustardSplat", hudRoot, {140, 40}, kMustard));

  // Touch players squirt with a button; the key does the same through the input map.
  orvan::OrvanUIButton* squirt =
      ui_kit::Button("Squirt", &hudRoot, {110, 60}, {180, 72}, ui_kit::Style::Danger);
  ui_kit::Rect(squirt->gameObject()).SetAnchors({0, 0}, {0, 0});
  if (engine::ui::Button* button = squirt->Btn())
    button->onClick.Subscribe(squirt, [] {
      if (PlayerSauce* sauce = PlayerSauce::Local()) sauce->RequestSquirt();
    });
}

}  // namespace zorp
