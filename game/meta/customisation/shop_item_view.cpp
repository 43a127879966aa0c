/*
 * Shows one item's sprite, at once or when it arrives, and ignores arrivals meant for an earlier
 * item.
 */
#include "game/meta/customisation/shop_item_view.h"

namespace zorp::customisation {

void ShopItemView::Awake() { spriteRenderer.Find(gameObject()); }

void ShopItemView::SetItem(const std::shared_ptr<CustomisationSpriteItemSO>& itemSO) {
  item_ = itemSO;
  if (!itemSO) return;
  engine::render::SpritePtr sprite;
  engine::Ref<ShopItemView> self(this);
  // Serves only to compare identities in the callback, which may run after the view has been given
  // another item or gone back to its pool.
  const CustomisationSpriteItemSO* asked = itemSO.get();
  const bool atHand = itemSO->TryGetCharacterSprite(
      sprite, [self, asked](CustomisationSpriteItemSO&, engine::render::SpritePtr loaded) {
        if (self && self->spawned() && self->item_.get() == asked) self->spriteRenderer.SetSprite(loaded);
      });
  // The previous item's sprite must not stand in for this one while it loads.
  spriteRenderer.SetSprite(atHand ? sprite : nullptr);
  spriteRenderer.SetColor(itemSO->color());
}

void ShopItemView::RemoveItem() { ReturnObject(0); }

}  // namespace zorp::customisation
