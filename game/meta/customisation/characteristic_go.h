#pragma once
// CharacteristicGO: the sprite slot that shows one outfit item on a character (a sprite renderer
// or a UI image on the same object). Given an item, the slot shows it tinted by the item's colour;
// a sprite that is still loading replaces the previous one when it arrives, unless the slot was
// given another item, or destroyed, meanwhile.
#include "game/meta/customisation/customisation_item.h"
#include "game/meta/customisation/sprite_slot.h"
#include "platform/engine/core.h"

namespace zorp::customisation {

class CharacteristicGO : public engine::Component {
 public:
  void MAwake();
  // Hides the slot; the item it was given stays recorded.
  void SetNoCharacteristic();
  void SetCharacteristic(const std::shared_ptr<CustomisationSpriteItemSO>& spriteItem);

  const std::shared_ptr<CustomisationSpriteItemSO>& assignedItem() const { return assignedItem_; }
  SpriteSlot& spriteRenderer();

 protected:
  void Awake() override { MAwake(); }

 private:
  SpriteSlot slot_;
  bool found_ = false;
  std::shared_ptr<CustomisationSpriteItemSO> assignedItem_;
};

}  // namespace zorp::customisation
