#pragma once
// Outfit slots on the front end's round characters (ui_kit::Character): a hat on the head's top
// and a medal on the body, both UI images sized from the character, so one hat reads the same at
// the menu's size and on the results screen.
#include "game/meta/customisation/characteristic_go.h"
#include "platform/engine/core.h"

namespace zorp {

struct OutfitSlots {
  customisation::CharacteristicGO* hat = nullptr;
  customisation::CharacteristicGO* medal = nullptr;
};

// The hat slot alone: a preview parent or a slot on a character of `size` reference pixels.
engine::GameObject* HatNode(engine::Transform* character, float size, const char* name = "Hat");
// Both slots on a character made by ui_kit::Character with that `size`, hidden until dressed.
OutfitSlots AddOutfitSlots(engine::GameObject& character, float size);

}  // namespace zorp

namespace zorp {

// The networked outfit on the match's player object: a hat on the body's top and a medal on its
// front, drawn above the body and its eye.
void AddPlayerOutfit(engine::GameObject& player);

}  // namespace zorp
