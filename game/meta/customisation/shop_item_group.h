#pragma once
// Item groups: the items of one customisation type, in list order. A group's byte ids are the
// network form of its items: list position + 1 for the first 255 items, 0 for none, so both peers
// must read the same catalogue in the same order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/customisation/customisation_item.h"
#include "toolkit/foundation/values/shared_values.h"

namespace zorp::customisation {

class ItemGroupSO {
 public:
  virtual ~ItemGroupSO() = default;
  std::vector<ItemPtr> items;
};

class ShopItemGroupSO : public ItemGroupSO {
 public:
  static constexpr size_t kMaxByteIds = 255;

  std::string displayName;
  customisation::CustomisationType customisationType = customisation::CustomisationType::None;
  bool usesColors = false;
  // The colour table; the outfit's colour index for the type picks the entry.
  std::vector<std::shared_ptr<orvan::SharedColorValuesSO>> color;

  // Builds both maps afresh from the list.
  void Init();
  // The item's byte id, 0 when it is not among the group's first 255 items.
  uint8_t CustomisationItemToByte(const CustomisationItemSO* item);
  // The item of a byte id; none for 0 or an id without an item.
  ItemPtr ByteToCustomisationItem(uint8_t id);
  // The list position of the item with this unique id, -1 when absent.
  int IndexOf(const std::string& uniqueID) const;

 private:
  bool built_ = false;
  std::map<const CustomisationItemSO*, uint8_t> itemToId_;
  std::map<uint8_t, ItemPtr> idToItem_;
};

using GroupPtr = std::shared_ptr<ShopItemGroupSO>;

}  // namespace zorp::customisation
