/*
 * Turns the local outfit into two networked bytes and turns those bytes back into sprites. Awake
 * sorts the slots by type, and Spawned writes the bytes on the input authority before drawing on
 * every peer. The change callbacks of HatInfo and MedalInfo go through the same UpdateVisual as
 * the spawn, so local and remote values are shown alike.
 */
#include "game/meta/customisation/character_customisation_networked.h"

#include "game/meta/customisation/customisation_manager.h"
#include "game/meta/customisation/shop.h"

namespace zorp::customisation {

void CharacterCustomisationNetworked::Awake() {
  _characteristics[CustomisationType::Hat].renderer = {hat};
  _characteristics[CustomisationType::Medal].renderer = {medal};
  for (auto& [type, slots] : _characteristics)
    for (const auto& slot : slots.renderer)
      if (slot) slot->MAwake();
}

uint8_t CharacterCustomisationNetworked::LocalOutfitByte(CustomisationType type) {
  ItemPtr worn;
  GroupPtr group;
  if (!CustomisationManager::HasItemType(type) || !CustomisationManager::TryGetItem(type, worn)) return 0;
  if (!ShopSO::TryGetItemGroup(type, group)) return 0;
  return group->CustomisationItemToByte(worn.get());
}

void CharacterCustomisationNetworked::Spawned() {
  if (HasInputAuthority()) {
    HatInfo = CustomisationData{LocalOutfitByte(CustomisationType::Hat)};
    MedalInfo = CustomisationData{LocalOutfitByte(CustomisationType::Medal)};
  }
  // Drawn explicitly, so the slots match the current bytes at spawn without relying on a change
  // callback.
  UpdateHatVisual();
  UpdateMedalVisual();
}

void CharacterCustomisationNetworked::UpdateHatVisual() { UpdateVisual(CustomisationType::Hat, HatInfo.Get()); }

void CharacterCustomisationNetworked::UpdateMedalVisual() { UpdateVisual(CustomisationType::Medal, MedalInfo.Get()); }

void CharacterCustomisationNetworked::UpdateVisual(CustomisationType type, CustomisationData data) {
  GroupPtr group;
  // Without a catalogue group for the type the byte cannot be mapped, and the slots are left as
  // they are.
  if (!ShopSO::TryGetItemGroup(type, group)) return;
  const auto item =
      std::dynamic_pointer_cast<CustomisationSpriteItemSO>(group->ByteToCustomisationItem(data.CustomisationID));
  for (const auto& slot : _characteristics[type].renderer) {
    if (!slot) continue;
    if (item)
      slot->SetCharacteristic(item);
    else
      slot->SetNoCharacteristic();
  }
}

}  // namespace zorp::customisation
