#include "game/meta/customisation/characteristic_go.h"

namespace zorp::customisation {

void CharacteristicGO::MAwake() {
  if (found_) return;
  slot_.Find(gameObject());
  found_ = true;
}

SpriteSlot& CharacteristicGO::spriteRenderer() {
  MAwake();
  return slot_;
}

void CharacteristicGO::SetNoCharacteristic() { spriteRenderer().SetShown(false); }

void CharacteristicGO::SetCharacteristic(const std::shared_ptr<CustomisationSpriteItemSO>& spriteItem) {
  // An entry with no art at all (the no-hat entry, if a record names it) shows nothing.
  if (!spriteItem || (!spriteItem->_characterSprite && spriteItem->characterSpriteRef.empty())) {
    SetNoCharacteristic();
    return;
  }
  assignedItem_ = spriteItem;
  SpriteSlot& slot = spriteRenderer();
  slot.SetShown(true);
  engine::render::SpritePtr sprite;
  engine::Ref<CharacteristicGO> self(this);
  const CustomisationSpriteItemSO* asked = spriteItem.get();
  if (spriteItem->TryGetCharacterSprite(sprite,
                                        [self, asked](CustomisationSpriteItemSO&, engine::render::SpritePtr loaded) {
                                          // A late load for a slot that is gone or shows another item now is ignored.
                                          if (self && self->assignedItem_.get() == asked)
                                            self->spriteRenderer().SetSprite(loaded);
                                        }))
    slot.SetSprite(sprite);
  slot.SetColor(spriteItem->color());
}

}  // namespace zorp::customisation
