/*
 * Puts a found item's sprite on the button's icon; a null or unfound item is still stored, but the
 * icon stays unchanged.
 */
#include "game/meta/compendium/compendium_item_ui.h"

namespace zorp {

void CompendiumItemUI::OnCreated() {
  OrvanUIButton::OnCreated();
  elementRectTransform_ = dynamic_cast<engine::ui::RectTransform*>(&transform());
}

void CompendiumItemUI::SetItem(ZorpItemSO* item) {
  item_ = item;
  if (!item || !item->IsItemFound() || !itemIcon) return;
  itemIcon->sprite = item->sprite;
  itemIcon->color = engine::Color(1, 1, 1, 1);
}

}  // namespace zorp
