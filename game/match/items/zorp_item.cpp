/*
 * Marks a loaded item as found once, then announces and saves it.
 */
#include "game/match/items/zorp_item.h"

namespace zorp {

engine::WorldLocal<ZorpItemSO::ItemFoundCallback> ZorpItemSO::onItemFound;

void ZorpItemSO::Init() {
  itemSave_ = ItemSave{};
  Load();
  loaded_ = true;
}

void ZorpItemSO::ItemFound() {
  if (!loaded_ || itemSave_.found) return;
  // Set before the event, so a subscriber that calls ItemFound again returns at once.
  itemSave_.found = true;
  if (onItemFound->HasSubscribers()) onItemFound->Invoke(*this);
  Save();
}

}  // namespace zorp
