#include "game/scenes/outfit_slots.h"

#include "game/meta/customisation/character_customisation_networked.h"
#include "game/scenes/ui_kit.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"

namespace zorp {

namespace {

// Hat art is 4:3 with the brim on its bottom edge; the brim sits a little into the head.
constexpr float kHatWidth = 0.82f, kHatHeight = 0.615f, kBrimIntoHead = 0.1f;

customisation::CharacteristicGO* Slot(engine::GameObject& node) {
  auto* image = node.AddComponent<engine::ui::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  image->SetEnabled(false);
  return node.AddComponent<customisation::CharacteristicGO>();
}

}  // namespace

engine::GameObject* HatNode(engine::Transform* character, float size, const char* name) {
  const float y = size * (0.5f - kBrimIntoHead + kHatHeight / 2);
  return ui_kit::Node(name, character, {0, y}, {size * kHatWidth, size * kHatHeight});
}

OutfitSlots AddOutfitSlots(engine::GameObject& character, float size) {
  OutfitSlots slots;
  slots.medal =
      Slot(*ui_kit::Node("Medal", &character.transform(), {-size * 0.3f, -size * 0.3f}, {size * 0.22f, size * 0.275f}));
  slots.hat = Slot(*HatNode(&character.transform(), size));
  return slots;
}

}  // namespace zorp

namespace zorp {

void AddPlayerOutfit(engine::GameObject& player) {
  auto slot = [&](const char* name, engine::Vector3 at, float scale) {
    engine::GameObject* object = engine::GameObject::Create(name, &player.transform());
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({scale, scale, 1});
    auto* renderer = object->AddComponent<engine::render::SpriteRenderer>();
    renderer->sortingOrder = 8;  // above the body, its eye and the sauce bottles
    renderer->SetEnabled(false);
    return object->AddComponent<customisation::CharacteristicGO>();
  };
  // The body is 1.2 units across and the hat art 1.8 wide at full size: at half size it covers the
  // head's top with its brim a little into it, leaning to the tongue's side so the mustard bottle
  // behind the head still shows.
  auto* outfit = player.AddComponent<customisation::CharacterCustomisationNetworked>();
  outfit->hat = engine::Ref<customisation::CharacteristicGO>(slot("Hat", {0.16f, 0.8f, 0}, 0.5f));
  outfit->medal = engine::Ref<customisation::CharacteristicGO>(slot("Medal", {-0.3f, -0.22f, 0}, 0.38f));
}

}  // namespace zorp
