/*
 * Numbers a group's items by list position and maps item to byte and back. The maps are built by
 * Init or on first use; after a change to the list, Init must run again.
 */
#include "game/meta/customisation/shop_item_group.h"

namespace zorp::customisation {

void ShopItemGroupSO::Init() {
  itemToId_.clear();
  idToItem_.clear();
  // Index 254 gets id 255, the largest byte; index 255 would wrap to 0, which means none.
  for (size_t i = 0; i < items.size() && i < kMaxByteIds; ++i) {
    const auto id = static_cast<uint8_t>(i + 1);
    itemToId_[items[i].get()] = id;
    idToItem_[id] = items[i];
  }
  built_ = true;
}

uint8_t ShopItemGroupSO::CustomisationItemToByte(const CustomisationItemSO* item) {
  if (!built_) Init();
  const auto it = itemToId_.find(item);
  return it == itemToId_.end() ? 0 : it->second;
}

ItemPtr ShopItemGroupSO::ByteToCustomisationItem(uint8_t id) {
  if (!built_) Init();
  const auto it = idToItem_.find(id);
  return it == idToItem_.end() ? nullptr : it->second;
}

int ShopItemGroupSO::IndexOf(const std::string& uniqueID) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->UniqueID() == uniqueID) return static_cast<int>(i);
  return -1;
}

}  // namespace zorp::customisation
