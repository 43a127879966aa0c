#pragma once
// ShopItemView: the pooled preview of the dressing room's display stand. It shows the item it was
// last given; a sprite that loads late is applied only while the view is still out of its pool
// showing that same item.
#include <memory>

#include "game/meta/customisation/customisation_item.h"
#include "game/meta/customisation/sprite_slot.h"
#include "toolkit/foundation/pools/pooled_object.h"

namespace zorp::customisation {

class ShopItemView : public orvan::PooledObject {
 public:
  SpriteSlot spriteRenderer;

  const std::shared_ptr<CustomisationSpriteItemSO>& customisationItemSO() const { return item_; }
  void SetItem(const std::shared_ptr<CustomisationSpriteItemSO>& itemSO);
  // Back to the pool at once.
  void RemoveItem();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<CustomisationSpriteItemSO> item_;
};

}  // namespace zorp::customisation
